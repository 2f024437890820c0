// SaveRating.h -- writing the local top ten; the main menu's job, kept here until the menu exists.
#pragma once

class LoadSaveLine;

// Encrypts the rating record and writes it to "rating148.dgm" through the menu's line file store.
void SaveRating(LoadSaveLine& loadSave);

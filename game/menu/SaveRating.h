// SaveRating.h -- writing the local top ten: the work behind MainMenuHub::SaveRating, which the menu
// calls whenever its exit question opens.
#pragma once

class LoadSaveLine;

// Encrypts the rating record and writes it to "rating148.dgm" through the menu's line file store.
void SaveRating(LoadSaveLine& loadSave);

// SaveRating.cpp -- the rating record to its file.
#include "game/menu/SaveRating.h"

#include "game/loadsave/CrpData.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/loadsave/Records.h"

void SaveRating(LoadSaveLine& loadSave) {
    loadSave.saveData("rating148.dgm", CrpData::encrypt(Records::ratingRecord()));
}

// Loading.cpp -- the start-up loader.
#include "game/Loading.h"

#include "game/loadsave/Records.h"

void Loading::loadVar(const std::string& _loadVar) { Records::readVar(_loadVar); }

void Loading::loadRating(const std::string& _loadRat) { Records::readRating(_loadRat); }

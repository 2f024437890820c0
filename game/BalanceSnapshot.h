// BalanceSnapshot.h -- a copy of the game state's values and of the random source, to put back
// after a demo or a replay has played with them.
#pragma once
#include <memory>

#include "engine/core/Random.h"

class BalanceSnapshot {
public:
    BalanceSnapshot();
    ~BalanceSnapshot();
    BalanceSnapshot(const BalanceSnapshot& other);
    BalanceSnapshot& operator=(const BalanceSnapshot& other);

    static BalanceSnapshot take();
    // Every value field back as it was, the random source too. References to scene objects,
    // shared news and pictures, and the colour-table view are left alone: they belong to what is
    // loaded now, not to the moment of the copy.
    void restore() const;

private:
    struct Fields;
    std::unique_ptr<Fields> fields_;
    engine::Random random_;
};

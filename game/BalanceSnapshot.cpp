// BalanceSnapshot.cpp -- copy and restore of Balance's value fields.
#include "game/BalanceSnapshot.h"

#include <type_traits>
#include <variant>

#include "engine/Engine.h"
#include "game/Balance.h"

namespace {

// Copies Balance's value fields into a heap-held mirror struct and writes them back, with the
// random source alongside. The struct, take and restore are generated from the one list
// BALANCE_FIELDS, so the three stay in step when a field is added. This type test keeps pointers
// and the five named types out; their slots hold nothing, and copyValue skips them in both
// directions.
template <class T>
constexpr bool kValue = !std::is_pointer_v<T> && !std::is_same_v<T, Balance::ObjectGrid> &&
                        !std::is_same_v<T, Balance::ColorTables> && !std::is_same_v<T, Balance::ImageList> &&
                        !std::is_same_v<T, Balance::NewsList> && !std::is_same_v<T, Balance::NewsRef>;
template <class T>
using Kept = std::conditional_t<kValue<T>, T, std::monostate>;

// A field left out is a std::monostate on one side, so nothing is assigned for it.
template <class To, class From>
void copyValue(To& to, const From& from) {
    if constexpr (std::is_assignable_v<To&, const From&>) to = from;
}

}  // namespace

// Types come from decltype on Balance itself, not from the list's T, so a changed field type
// carries over here.
struct BalanceSnapshot::Fields {
#define SNAPSHOT_FIELD(T, name, ...) Kept<decltype(Balance::name)> name{};
    BALANCE_FIELDS(SNAPSHOT_FIELD)
#undef SNAPSHOT_FIELD
};

BalanceSnapshot::BalanceSnapshot() : fields_(std::make_unique<Fields>()) {}
BalanceSnapshot::~BalanceSnapshot() = default;
// A unique_ptr cannot be copied, so the copy gets its own Fields and the two snapshots never share
// values.
BalanceSnapshot::BalanceSnapshot(const BalanceSnapshot& other)
    : fields_(std::make_unique<Fields>(*other.fields_)), random_(other.random_) {}
BalanceSnapshot& BalanceSnapshot::operator=(const BalanceSnapshot& other) {
    if (this != &other) {
        *fields_ = *other.fields_;
        random_ = other.random_;
    }
    return *this;
}

BalanceSnapshot BalanceSnapshot::take() {
    BalanceSnapshot s;
#define SNAPSHOT_TAKE(T, name, ...) copyValue(s.fields_->name, Balance::name);
    BALANCE_FIELDS(SNAPSHOT_TAKE)
#undef SNAPSHOT_TAKE
    if (engine::services().random) s.random_ = engine::random();
    return s;
}

// The snapshot is only read, so one copy can be restored repeatedly.
void BalanceSnapshot::restore() const {
#define SNAPSHOT_RESTORE(T, name, ...) copyValue(Balance::name, fields_->name);
    BALANCE_FIELDS(SNAPSHOT_RESTORE)
#undef SNAPSHOT_RESTORE
    if (engine::services().random) engine::random() = random_;
}

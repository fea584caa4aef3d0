#pragma once
// Key of an inventory: a category (a value of TCategory) and an id within it, empty for a category's
// single fixed key. Two keys are equal when both their categories and their ids (compared byte for byte)
// are; the hash agrees with that. The category is stored as its number.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Pelk::Toolkit::Inventory {

template <class TCategory>
class TUTypeStrId {
    static_assert(std::is_enum_v<TCategory>);

public:
    TCategory type{};
    std::string id;

    TUTypeStrId() = default;
    TUTypeStrId(TCategory category, std::string itemId) : type(category), id(std::move(itemId)) {}

    friend bool operator==(const TUTypeStrId& a, const TUTypeStrId& b) = default;

    std::size_t GetHashCode() const {
        const std::size_t h = std::hash<std::underlying_type_t<TCategory>>{}(
            static_cast<std::underlying_type_t<TCategory>>(type));
        return h ^ (std::hash<std::string>{}(id) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
    struct Hasher {
        std::size_t operator()(const TUTypeStrId& key) const { return key.GetHashCode(); }
    };

    template <class V>
    void Fields(V& v) {
        using Underlying = std::underlying_type_t<TCategory>;
        using Stored = std::conditional_t<std::is_signed_v<Underlying> && sizeof(Underlying) <= 4,
                                          std::int32_t, std::int64_t>;
        auto stored = static_cast<Stored>(type);
        v("type", stored);
        type = static_cast<TCategory>(stored);
        v("id", id);
    }
};

}  // namespace Pelk::Toolkit::Inventory

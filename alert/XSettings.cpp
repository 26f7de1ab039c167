// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/XSettings.h"

#include <cstddef>

namespace alert {

namespace {

enum class SettingType : std::uint8_t { Integer = 0, String = 1, Colour = 2 };

constexpr std::size_t paddedToFour(std::size_t length) {
    return (length + 3) & ~std::size_t{3};
}

// Reads the property front to back in the byte order its first byte names; every read is checked
// against the end, so that a short or corrupt property ends the search instead of reading past it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    bool readByteOrder() {
        const std::optional<std::uint8_t> order = byte();
        mostSignificantFirst_ = order == 1;
        return order == 0 || order == 1;
    }
    std::optional<std::uint8_t> byte() {
        if (!has(1)) {
            return std::nullopt;
        }
        return data_[position_++];
    }
    std::optional<std::uint32_t> card16() { return number(2); }
    std::optional<std::uint32_t> card32() { return number(4); }
    std::optional<std::string_view> text(std::size_t length) {
        if (!has(paddedToFour(length))) {
            return std::nullopt;
        }
        const auto* start = data_.subspan(position_, length).data();
        position_ += paddedToFour(length);
        return std::string_view(static_cast<const char*>(static_cast<const void*>(start)), length);
    }
    bool skip(std::size_t length) {
        if (!has(length)) {
            return false;
        }
        position_ += length;
        return true;
    }

private:
    [[nodiscard]] bool has(std::size_t length) const { return data_.size() - position_ >= length; }

    std::optional<std::uint32_t> number(std::size_t length) {
        if (!has(length)) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t index = 0; index < length; ++index) {
            const std::size_t shift = 8 * (mostSignificantFirst_ ? length - 1 - index : index);
            value |= std::uint32_t{data_[position_ + index]} << shift;
        }
        position_ += length;
        return value;
    }

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    bool mostSignificantFirst_ = false;
};

// The bytes of a value of each type after its name and serial; a string's are read separately.
constexpr std::size_t integerBytes = 4;
constexpr std::size_t colourBytes = 8;

} // namespace

std::optional<std::string> findStringSetting(std::span<const std::uint8_t> settings,
                                             std::string_view name) {
    Reader reader(settings);
    if (!reader.readByteOrder() || !reader.skip(3) || !reader.card32()) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> count = reader.card32();
    for (std::uint32_t index = 0; count && index < *count; ++index) {
        const std::optional<std::uint8_t> type = reader.byte();
        if (!type || !reader.skip(1)) {
            return std::nullopt;
        }
        const std::optional<std::uint32_t> nameLength = reader.card16();
        const std::optional<std::string_view> settingName =
            nameLength ? reader.text(*nameLength) : std::nullopt;
        if (!settingName || !reader.card32()) { // the serial of its last change
            return std::nullopt;
        }
        switch (static_cast<SettingType>(*type)) {
        case SettingType::Integer:
            if (!reader.skip(integerBytes)) {
                return std::nullopt;
            }
            break;
        case SettingType::Colour:
            if (!reader.skip(colourBytes)) {
                return std::nullopt;
            }
            break;
        case SettingType::String: {
            const std::optional<std::uint32_t> length = reader.card32();
            const std::optional<std::string_view> value =
                length ? reader.text(*length) : std::nullopt;
            if (!value) {
                return std::nullopt;
            }
            if (*settingName == name) {
                return std::string(*value);
            }
            break;
        }
        default: // a type this reader does not know has no known length: nothing after it is safe
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace alert

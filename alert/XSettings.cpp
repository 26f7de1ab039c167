// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/XSettings.h"

#include <cstddef>

namespace alert {

namespace {

enum class SettingType : std::uint8_t { Integer = 0, String = 1, Colour = 2 };

// Reads the property front to back. A read past the end gives zeros and leaves the reader failed
// for good, so that a short or corrupt property ends the search instead of reading past it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    [[nodiscard]] bool failed() const { return failed_; }
    void setMostSignificantFirst(bool mostSignificantFirst) {
        mostSignificantFirst_ = mostSignificantFirst;
    }

    std::uint32_t number(std::size_t length) {
        const std::span<const std::uint8_t> bytes = take(length);
        std::uint32_t value = 0;
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            const std::size_t shift = 8 * (mostSignificantFirst_ ? length - 1 - index : index);
            value |= std::uint32_t{bytes[index]} << shift;
        }
        return value;
    }
    // Padded to a multiple of four bytes.
    std::string_view text(std::size_t length) {
        const std::span<const std::uint8_t> bytes = take((length + 3) & ~std::size_t{3});
        if (failed_) {
            return {};
        }
        return {static_cast<const char*>(static_cast<const void*>(bytes.data())), length};
    }
    void skip(std::size_t length) { take(length); }

private:
    std::span<const std::uint8_t> take(std::size_t length) {
        if (data_.size() < length) {
            failed_ = true;
            data_ = {};
            return {};
        }
        const std::span<const std::uint8_t> taken = data_.first(length);
        data_ = data_.subspan(length);
        return taken;
    }

    std::span<const std::uint8_t> data_;
    bool failed_ = false;
    bool mostSignificantFirst_ = false;
};

} // namespace

std::optional<std::string> findStringSetting(std::span<const std::uint8_t> settings,
                                             std::string_view name) {
    Reader reader(settings);
    const std::uint32_t byteOrder = reader.number(1);
    if (reader.failed() || byteOrder > 1) {
        return std::nullopt;
    }
    reader.setMostSignificantFirst(byteOrder == 1);
    reader.skip(3 + 4); // padding, and the serial of the manager's last change
    const std::uint32_t count = reader.number(4);
    for (std::uint32_t index = 0; index < count && !reader.failed(); ++index) {
        const auto type = static_cast<SettingType>(reader.number(1));
        reader.skip(1);
        const std::string_view settingName = reader.text(reader.number(2));
        reader.skip(4); // the serial of the setting's last change
        switch (type) {
        case SettingType::Integer:
            reader.skip(4);
            break;
        case SettingType::Colour:
            reader.skip(8); // four 16-bit channels
            break;
        case SettingType::String: {
            const std::string_view value = reader.text(reader.number(4));
            if (!reader.failed() && settingName == name) {
                return std::string(value);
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

#pragma once
// Fills a plain record from a JSON object through the record's Fields(v) block. Values of the
// wrong type and members the record does not have are reported with the file and field (to the
// error log, or to the given sink as (field, problem)) and leave the record's own value in place,
// so a broken entry never loses the other fields.
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <type_traits>

#include "engine/assets/Json.h"
#include "engine/core/Log.h"

namespace game {

class JsonRecordReader {
public:
    using Sink = std::function<void(const std::string& field, const std::string& problem)>;

    JsonRecordReader(const engine::Json& object, std::string file, std::string record, Sink sink = nullptr)
        : object_(object), file_(std::move(file)), record_(std::move(record)), sink_(std::move(sink)) {}

    template <class T>
    void operator()(const char* name, T& field) {
        seen_.insert(name);
        auto it = object_.find(name);
        if (it == object_.end()) return;
        const engine::Json& value = *it;
        if constexpr (std::is_same_v<T, bool>) {
            if (value.is_boolean())
                field = value.get<bool>();
            else
                Report(name, "a boolean");
        } else if constexpr (std::is_integral_v<T>) {
            bool inRange = false;
            if (value.is_number_unsigned())
                inRange = value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max());
            else if (value.is_number_integer())
                inRange = value.get<std::int64_t>() >= std::int64_t(std::numeric_limits<T>::min()) &&
                          value.get<std::int64_t>() <= std::int64_t(std::numeric_limits<T>::max());
            if (inRange)
                field = static_cast<T>(value.get<std::int64_t>());
            else
                Report(name, "a whole number in range");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (value.is_number())
                field = value.get<T>();
            else
                Report(name, "a number");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_string())
                field = value.get<std::string>();
            else
                Report(name, "a text");
        } else {
            static_assert(sizeof(T) == 0, "JsonRecordReader reads booleans, numbers and texts only");
        }
    }

    // Logs every member of the object that no field claimed (a misspelt switch would otherwise be
    // silently ignored).
    void ReportUnknownMembers() const {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!seen_.count(it.key())) Problem(it.key(), "is not a field of " + record_);
    }

private:
    void Report(const char* name, const char* expected) const {
        Problem(name, std::string("must be ") + expected + "; the default is kept");
    }
    void Problem(const std::string& field, const std::string& problem) const {
        if (sink_)
            sink_(field, problem);
        else
            engine::Log::Error(file_, ": ", record_, ".", field, " ", problem);
    }

    const engine::Json& object_;
    std::string file_;
    std::string record_;
    std::set<std::string> seen_;
    Sink sink_;
};

}  // namespace game

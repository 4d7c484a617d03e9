#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace bvinspect {

// A JSON value whose objects keep their members in the order they were added, so that records
// print in the order of their stored fields.
class TJson
{
public:
    static TJson Object();
    static TJson Array();

    TJson(std::int64_t value) : FValue(value) {}
    TJson(int value) : FValue(std::int64_t(value)) {}
    TJson(double value) : FValue(value) {}
    TJson(bool value) : FValue(value) {}
    TJson(const QString &value) : FValue(value) {}

    // Adds a member to an object; returns the object.
    TJson &Add(const QString &key, TJson value);
    // Appends an element to an array; returns the array.
    TJson &Append(TJson value);

    // Indented by two spaces per level, UTF-8, numbers in their shortest exact form.
    QByteArray Serialize() const;

private:
    using Members = std::vector<std::pair<QString, TJson>>;
    using Elements = std::vector<TJson>;

    TJson() = default;
    void Write(QByteArray &out, int depth) const;

    std::variant<std::int64_t, double, bool, QString, Members, Elements> FValue;
};

} // namespace bvinspect

#include "platform/face_kind.h"

#include <QHash>

#include <mutex>

namespace bv::platform {

namespace {

struct FaceKindTable
{
    std::mutex Lock;
    QHash<QString, TFaceKind> Kinds; // by case-folded name
};

FaceKindTable &FaceKinds()
{
    static FaceKindTable table;
    return table;
}

} // namespace

void RememberFaceKind(const QString &faceName, TFaceKind kind)
{
    if (faceName.isEmpty() || kind == TFaceKind{})
        return;
    FaceKindTable &table = FaceKinds();
    const std::lock_guard guard(table.Lock);
    table.Kinds.insert(faceName.toCaseFolded(), kind);
}

std::optional<TFaceKind> RememberedFaceKind(const QString &faceName)
{
    FaceKindTable &table = FaceKinds();
    const std::lock_guard guard(table.Lock);
    const auto it = table.Kinds.constFind(faceName.toCaseFolded());
    if (it == table.Kinds.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace bv::platform

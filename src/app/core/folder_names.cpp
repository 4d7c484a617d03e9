#include "app/core/folder_names.h"

#include <algorithm>

namespace bv {

namespace {

constexpr int LastNewFolderNumber = 100000;

unsigned char AsciiUpper(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

} // namespace

int CompareFolderNames(const QByteArray &a, const QByteArray &b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int diff = AsciiUpper(a[i]) - AsciiUpper(b[i]);
        if (diff != 0)
            return diff;
    }
    return static_cast<int>(a.size() - b.size());
}

TFolderNode *FindChildFolder(const TFolderNode *parent, const QByteArray &name, bool allowDuplicates,
                             const TFolderNode *skip)
{
    if (allowDuplicates || !parent)
        return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        TFolderNode *child = parent->Child(i);
        if (child != skip && CompareFolderNames(child->Data.Name.value(), name) == 0)
            return child;
    }
    return nullptr;
}

TFolderNode *FindSiblingFolder(const TFolderNode *folder, const QByteArray &name, bool allowDuplicates)
{
    return FindChildFolder(folder->Parent(), name, allowDuplicates, folder);
}

QByteArray NewFolderName(const TFolderNode *parent, int start, bool allowDuplicates)
{
    int n = start;
    auto name = [&n] { return QByteArrayLiteral("New Folder ") + QByteArray::number(n); };
    while (n < LastNewFolderNumber && FindChildFolder(parent, name(), allowDuplicates))
        ++n;
    return name();
}

} // namespace bv

#pragma once

#include <QByteArray>

namespace dv {

// A HYPERLINK field instruction taken apart.
struct TDVHyperlinkField
{
    bool IsHyperlink = false;
    // The link target: doubled backslashes made single, %XX escapes decoded, a relative target put after
    // the base path.
    QByteArray Target;
    // The instruction after the target (switches such as \l, \o, \t).
    QByteArray Extras;
    // The text of the \o switch (the link's screen tip); empty without one.
    QByteArray Hint;
};

// Parses a field instruction; IsHyperlink stays false for any other field. basePath goes before a target
// that holds no ":" (neither a scheme nor a drive).
TDVHyperlinkField ParseHyperlinkField(const QByteArray &instruction, const QByteArray &basePath);
// The instruction names a HYPERLINK field anywhere in it (what the text style choice asks).
bool IsHyperlinkInstruction(const QByteArray &instruction);

} // namespace dv

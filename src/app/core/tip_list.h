#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace bv::platform {
class Registry;
}

namespace bv {

// The line that ends a tip in "Tips.txt".
inline constexpr char TipEndMarker[] = "[EndOfTexTip]";
// Tips read at most.
inline constexpr int MaxTips = 254;

// The tips of a tips file's text: the lines up to each "[EndOfTexTip]" line, each followed by
// CR LF, trimmed of leading and trailing blanks and control characters. Lines after the last
// marker form no tip; reading stops after MaxTips tips.
QStringList ParseTips(const QString &text);

// The tips of a UTF-8 file; none when it cannot be read.
QStringList LoadTips(const QString &fileName);

// The index of the tip shown when the tips window last closed ("LastTexTipIndex" under the
// common key's "AppTipForm"), shared by every user.
std::optional<int> ReadLastTipIndex(const platform::Registry &registry);
void WriteLastTipIndex(platform::Registry &registry, int index);

} // namespace bv

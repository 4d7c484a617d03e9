#pragma once

#include <QByteArray>

namespace dv {

// An item's hint as a hyperlink attribute of a save format: 1 (HTML) title="hint", 2 (RTF) \o "hint"
// (the name escaped as a style name), every double quote of the hint an apostrophe; empty for an empty hint
// or another format.
QByteArray FormatHintAttribute(int saveFormat, const QByteArray &hint);

} // namespace dv

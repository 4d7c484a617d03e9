#pragma once

#include <QString>

#include <cstdint>

namespace bv::platform {

// Named clipboard formats, numbered the way the desktop numbers registered formats: the first
// registration of a name gives it a new number from 0xC000 on, later ones (in any letter case) give the
// same number back. 0 means no format (an empty name, or the number range is used up).
uint16_t RegisterClipboardFormat(const QString &name);

// The name registered under id; empty for an unknown id.
QString ClipboardFormatName(uint16_t id);

// The MIME type that carries a registered format in QMimeData; empty for an unknown id.
QString ClipboardFormatMimeType(uint16_t id);

} // namespace bv::platform

#pragma once

#include "richtext/model/draw/graphic.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace dv {

// The pictures of list levels in their key-value form and in comparisons.

// The graphic's own stream form (SaveToStream) as bytes.
QByteArray GraphicBytes(const TGraphic &graphic);
// A new graphic of the class named name, loaded from bytes; nullptr when no graphic class has that name
// (ignoring case) or the bytes are no picture of that class.
std::unique_ptr<TGraphic> LoadGraphicOfClass(const QString &name, const QByteArray &bytes);

} // namespace dv

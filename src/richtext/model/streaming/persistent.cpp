/*
 * Lets either side of a copy supply the conversion: the destination by overriding Assign, the
 * source by overriding AssignTo; when neither does, an exception names both classes.
 */
#include "richtext/model/streaming/persistent.h"

namespace dv {

EConvertError::EConvertError(const QString &sourceClass, const QString &destClass)
    : EDocViewError(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceClass, destClass).toStdString())
{
}

EConvertError::EConvertError(const QString &message) : EDocViewError(message.toStdString()) {}

void TDVPersistent::Assign(const TDVPersistent &source)
{
    source.AssignTo(*this);
}

void TDVPersistent::AssignTo(TDVPersistent &dest) const
{
    throw EConvertError(ClassName(), dest.ClassName());
}

} // namespace dv

#pragma once

#include "richtext/model/base/dv_error.h"

#include <QString>

namespace dv {

class TDVPropertyTable;

// A conversion the class library refuses: an assignment between two objects that cannot take each other's
// values ("Cannot assign a TFont to a TFontInfo"), or text that is not a valid value.
class EConvertError : public EDocViewError
{
public:
    EConvertError(const QString &sourceClass, const QString &destClass);
    // Any other conversion failure, such as text that is no number.
    explicit EConvertError(const QString &message);
};

// The root of every object that copies itself from another (Assign) and streams its published properties
// through a property table (the component-property codec).
class TDVPersistent
{
public:
    virtual ~TDVPersistent() = default;

    virtual QString ClassName() const = 0;

    // Copies the values of source. The root hands the job to source.AssignTo, which refuses.
    virtual void Assign(const TDVPersistent &source);

    // The published properties in streaming order; nullptr for a class that streams nothing.
    virtual const TDVPropertyTable *PropertyTable() const { return nullptr; }

protected:
    TDVPersistent() = default;
    TDVPersistent(const TDVPersistent &) = default;
    TDVPersistent &operator=(const TDVPersistent &) = default;

    // Copies this object's values into dest; the root raises EConvertError.
    virtual void AssignTo(TDVPersistent &dest) const;
};

} // namespace dv

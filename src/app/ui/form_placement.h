#pragma once

#include <QString>

class QWidget;

namespace bv {

// Where a dialog that remembers its place stood when it last closed, kept per user under a
// sub-key of the user's key ("ItemDetails" ...). Nothing is read or written while no user is
// logged in (empty userName).

// Applies the stored placement to form before it is shown: maximised when so stored, otherwise
// each stored value of top, left, width and height. A missing key leaves the form as it is.
void LoadFormPlacement(QWidget *form, const QString &userName, const QString &subKey);

// Stores the form's placement: a maximised form stores only that it was maximised; any other
// stores its position and size and that it was not.
void SaveFormPlacement(const QWidget *form, const QString &userName, const QString &subKey);

} // namespace bv

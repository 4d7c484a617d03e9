#pragma once

#include <QPixmap>
#include <QSize>

// The pictures built into the program's dialogs, drawn rather than shipped as files.
namespace bv {

// The login window's banner: the program's name beside a padlock on a blue gradient.
QPixmap LoginBanner(QSize size);

// A padlock on a blue gradient, for the side panel of the password dialogs.
QPixmap PadlockPanel(QSize size);

} // namespace bv

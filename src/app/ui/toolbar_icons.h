#pragma once

#include <QIcon>

// Pictures of the main window's commands that the platform's icon set lacks, drawn at run time.
namespace bv {

// A person; with a plus sign for "New User", with an arrow leaving for "Log Off".
QIcon NewUserIcon();
QIcon LogOffIcon();

// A question mark in a blue disc.
QIcon HelpIcon();

// A padlock on a sheet of paper: closed for "Encrypt", open for "Decrypt".
QIcon EncryptIcon();
QIcon DecryptIcon();

// A painter's palette with spots of colour, for "Theme".
QIcon ThemeIcon();

// Two panes side by side (the normal view) or one above the other (the small view): the
// picture of the view the button switches to.
QIcon ViewLayoutIcon(bool smallView);

} // namespace bv

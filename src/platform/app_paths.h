#pragma once

#include <QString>

namespace bv::platform {

// Folder strings returned here are absolute and end with a '/' so that file names can be
// appended directly, as the program's other folder strings do.

// The folder of the running executable. The read-only files the program ships ("Tips.txt",
// "Brimvane.png", "help/") sit beside it.
QString ProgramDir();

// ProgramDir() + name.
QString ResourcePath(const QString &name);

// The writable "Data" folder (users file, one folder per user): $BRIMVANE_DATA_DIR when set,
// else $XDG_DATA_HOME/Brimvane/Data/ (~/.local/share/Brimvane/Data/). Missing folders are
// created with mode 0700 on every call; a folder that cannot be created shows up as an error
// of the first file written into it.
QString DataDir();

// The folder of the settings file: $BRIMVANE_CONFIG_DIR when set, else
// $XDG_CONFIG_HOME/Brimvane/ (~/.config/Brimvane/). Not created here.
QString ConfigDir();

// DataDir() + the user name made safe as one folder name + '/'. "/", "\\", "%" and control
// characters are percent-encoded, "." and ".." have their dots encoded and the empty name
// becomes "%", so every user gets a folder of his own directly inside DataDir(). Not created.
QString UserDataDir(const QString &userName);

// A hidden folder inside UserDataDir where the file dialogs keep the user's recent places, so
// that the dialogs, which start in the user's folder, do not list that file among his files.
QString UserDialogStateDir(const QString &userName);

// The user name as UserDataDir puts it into the path (without separators).
QString UserFolderName(const QString &userName);

// Creates `path` and any missing parents with mode 0700 (folders that already exist keep their
// mode). Returns false with a message in *error when a folder cannot be created.
bool EnsurePrivateDir(const QString &path, QString *error = nullptr);

} // namespace bv::platform

#pragma once

#include "kit/win_magnet_form.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace bv {

// The folder picker: a path combo box above a tree of the file system's folders, linked so that
// each follows the other, and "&OK", "&Cancel" and "&New Folder". Enter in the tree is OK, Escape
// is Cancel.
class TSelDiskFolderForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    explicit TSelDiskFolderForm(QWidget *owner = nullptr);

    // The combo box's path: the folder selected in the tree, or a path typed into the combo box.
    QString Path() const;
    // Shows a path in the combo box and selects that folder in the tree when it exists.
    void SetPath(const QString &path);
    // The folder the tree has focused; empty when none.
    QString FocusedFolder() const;

    void Button1Click();
    void Button2Click();
    // Creates a folder inside the focused one and opens its name for editing; false when it could
    // not be created.
    bool Button3Click();

    QLabel *MessageLabel;
    QComboBox *VirtualExplorerCombobox1;
    QTreeView *VirtualExplorerTreeview1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TreeFolderChanged();
    void FillPathCombo(const QString &path);
    void FollowRenamedFolder();

    QFileSystemModel *FModel;
    // A folder just named in place. The model reads a folder's listing on a thread of its own: a
    // listing taken before the rename drops the renamed row when it arrives after it, and the
    // tree's focus moves to another folder. The focus goes back to this one until the user picks
    // another folder.
    QString FRenamedFolder;
};

// Shows the picker modally with the message and the window caption; a non-empty path starts it
// there. On OK the path takes the picked folder and the answer is true.
bool SelectFolder(const QString &message, const QString &caption, QString &path);

} // namespace bv

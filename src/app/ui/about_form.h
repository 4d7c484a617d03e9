#pragma once

#include "app/core/memory_status.h"
#include "kit/win_magnet_form.h"

class QLabel;
class QPushButton;

namespace bv {

// "Brimvane - About": the product's name and version, the machine's memory, the legal notice,
// and the maker's web site.
class TfAbout : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    // The maker's web site, opened by the link label and "&Nolt Website".
    static QString WebAddress();

    explicit TfAbout(QWidget *owner = nullptr, const TMemoryStatus &memory = ReadMemoryStatus());

    void OpenWebSite();

    QLabel *Label1; // the version
    QLabel *LinkLabel;
    QLabel *Label9; // total physical memory
    QLabel *Label8; // available physical and virtual memory
    QPushButton *WebButton;
    QPushButton *CloseButton;

private:
    QWidget *BuildProductGroup();
    QWidget *BuildMemoryGroup(const TMemoryStatus &memory);
    QWidget *BuildNoticeGroup();
};

// The Help menu's "About Nolt Brimvane": the box with the version "Brimvane 2.10", shown modally.
void ShowAboutBox(QWidget *owner);

} // namespace bv

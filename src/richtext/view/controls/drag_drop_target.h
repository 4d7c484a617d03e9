#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QImage;
class QMimeData;

namespace dv {

class TCustomDocView;
class TMetafile;

// Key state of a drag (the mouse buttons and modifier keys held), as the drop hooks of the controls take it.
constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;
uint32_t DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// The drop target of a control: takes the platform's drag events over the control's window to the control's
// drop hooks (which formats it accepts, where the data would go, what a drop does) and answers the effect.
// It also reads the dropped data for the control.
class TDVDropTarget : public QObject
{
public:
    explicit TDVDropTarget(TCustomDocView &control);
    // Tells the control that its target is gone.
    ~TDVDropTarget() override;

    // The control's window starts taking drops through this target; false without a window.
    bool Register();
    // The window takes no more drops.
    void Revoke();

    // The control accepted the drag that entered last.
    bool Accepting() const { return FAccepting; }

    // The effect of a drag entering at client point pt, moving over it, and dropped there; effects are what
    // the source offers.
    Qt::DropAction DragEnter(const QMimeData *data, uint32_t keyState, QPoint pt, Qt::DropActions effects);
    Qt::DropAction DragOver(uint32_t keyState, QPoint pt, Qt::DropActions effects);
    void DragLeave();
    Qt::DropAction Drop(const QMimeData *data, uint32_t keyState, QPoint pt, Qt::DropActions effects);

    // A move: Ctrl is not held, the source offers it and the drag came from this control.
    bool CanMove(uint32_t keyState, Qt::DropActions effects) const;
    // Move when possible, else copy when offered, else link.
    Qt::DropAction GetEffect(uint32_t keyState, Qt::DropActions effects) const;
    // Whether the control accepts one of the data's formats.
    bool HasAcceptableFormat(const QMimeData *data) const;

    // Readers of dropped data (drag_drop_readers.cpp); format is a MIME type.
    static bool HasFormat(const QMimeData &data, const QString &format);
    // The bytes of a format; for the native format only the block its 4-byte length prefix announces.
    // Nothing when the format is missing or the native block announces more bytes than it holds.
    static std::optional<QByteArray> GetDataStream(const QMimeData &data, const QString &format);
    // The format's bytes up to the first zero byte.
    static QByteArray GetAnsiString(const QMimeData &data, const QString &format);
    // The dropped text up to the first zero character.
    static QString GetUnicodeString(const QMimeData &data);
    // The dropped picture; nothing without one.
    static std::optional<QImage> GetBitmap(const QMimeData &data);
    // The dropped metafile (an enhanced one, or a Windows metafile with its placeable header); nullptr
    // without one or when its bytes are no metafile.
    static std::unique_ptr<TMetafile> GetMetafile(const QMimeData &data);
    // The local files dropped; empty without any.
    static QStringList GetFileNames(const QMimeData &data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TCustomDocView &FControl;
    bool FAccepting = false;
    bool FRegistered = false;
};

} // namespace dv

#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

class QImage;

namespace bv::platform {

// A colour as the metafile records keep it: 0x00BBGGRR.
using ColorRef = uint32_t;

// The drawing objects of the metafile's device context, as the records that create them describe them.
struct RecordedPen
{
    // PS_SOLID 0, PS_DASH 1, PS_DOT 2, PS_DASHDOT 3, PS_DASHDOTDOT 4, PS_NULL 5.
    uint16_t Style = 0;
    // In record units; 0 draws one device pixel wide.
    int32_t Width = 0;
    ColorRef Color = 0;
};

struct RecordedBrush
{
    // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2.
    uint16_t Style = 0;
    ColorRef Color = 0;
    // HS_HORIZONTAL 0 ... HS_DIAGCROSS 5, for a hatched brush.
    uint16_t Hatch = 0;
};

struct RecordedFont
{
    // The character height in record units, negative (the em height, not the cell height).
    int32_t Height = 0;
    // Tenths of a degree, counter-clockwise.
    int32_t Escapement = 0;
    int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QString Face;
};

// Writes the records of one metafile into bytes. The drawing calls take record units; the base keeps the
// objects of the device context: it creates a pen, brush or font when one is asked for that differs from
// the one selected, selects it and deletes the object it replaced once no saved state of the device
// context still holds it. The Windows and the enhanced format differ in how records are laid out.
class MetafileRecordWriter
{
public:
    virtual ~MetafileRecordWriter() = default;

    void SelectPen(const RecordedPen &pen);
    void SelectBrush(const RecordedBrush &brush);
    void SelectFont(const RecordedFont &font);
    void SaveDC();
    // Goes back to the state of the last SaveDC (nothing when none is saved).
    void RestoreDC();

    // Sets the device context's modes: TRANSPARENT 1 or OPAQUE 2; ALTERNATE 1 or WINDING 2.
    virtual void SetBkMode(int mode) = 0;
    virtual void SetBkColor(ColorRef color) = 0;
    virtual void SetTextColor(ColorRef color) = 0;
    virtual void SetPolyFillMode(int mode) = 0;
    // TA_BASELINE 24 places text by its baseline.
    virtual void SetTextAlign(int align) = 0;
    virtual void IntersectClipRect(const QRect &rect) = 0;
    virtual void Polygon(const QPolygon &points) = 0;
    virtual void Polyline(const QPolygon &points) = 0;
    virtual void PolyPolygon(const QList<QPolygon> &polygons) = 0;
    // Text at its baseline's left end; advances holds one step per UTF-16 unit.
    virtual void TextOut(const QPoint &origin, const QString &text, const QList<int> &advances) = 0;
    // An image stretched into a box (record units), combined with what lies there by a raster operation
    // (SRCCOPY covers it).
    virtual void StretchDIBits(const QRect &box, const QImage &image, uint32_t rop) = 0;
    // True when the format can write text as such (the Windows format holds 8-bit text only).
    virtual bool CanWriteText(const QString &text) const = 0;
    // Ends the metafile and hands its bytes over.
    virtual QByteArray Finish() = 0;

protected:
    enum ObjectKind { PenObject, BrushObject, FontObject, ObjectKinds };

    // firstIndex: the number of the first object in the format's object table.
    explicit MetafileRecordWriter(int firstIndex) : FFirstIndex(firstIndex) {}

    // The number of object slots the metafile needed at most.
    int ObjectCount() const { return static_cast<int>(FSlotUsed.size()); }
    // A 24-bit bottom-up device-independent bitmap of the image laid over white: its 40-byte header and its
    // rows, each padded to four bytes.
    static void PackDib(const QImage &image, QByteArray &header, QByteArray &bits);

    // The records of the format. The object's description is what Describe* made of it.
    virtual QByteArray DescribePen(const RecordedPen &pen) const = 0;
    virtual QByteArray DescribeBrush(const RecordedBrush &brush) const = 0;
    virtual QByteArray DescribeFont(const RecordedFont &font) const = 0;
    virtual void WriteCreate(ObjectKind kind, int index, const QByteArray &description) = 0;
    virtual void WriteSelect(int index) = 0;
    virtual void WriteDelete(int index) = 0;
    virtual void WriteSaveDC() = 0;
    virtual void WriteRestoreDC() = 0;

private:
    struct Selected
    {
        int Index = -1;
        QByteArray Description;
    };
    using Selection = std::array<Selected, ObjectKinds>;

    void Select(ObjectKind kind, const QByteArray &description);
    int AllocateSlot();
    // Deletes the object unless the current or a saved state still holds it.
    void ReleaseIfUnused(int index);

    int FFirstIndex;
    QList<bool> FSlotUsed;
    Selection FCurrent;
    QList<Selection> FSaved;
};

} // namespace bv::platform

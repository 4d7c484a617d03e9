#pragma once

#include "richtext/model/items/rect_item_info.h"

#include <QSize>

#include <functional>

namespace dv {

class TDVListLevel;
class TDVMarkerList;

// The results of measuring a marker: its box and where it sits against the paragraph's marker position.
struct TDVMarkerMetrics
{
    // Justification extra of a right-to-left paragraph.
    int Extra = 0;
    // How far the draw item moves: minus the part left of the marker position.
    int Shift = 0;
    int Overhang = 0;
    int Descent = 0;
    int Height = 0;
    int Width = 0;
};

// The list marker that begins a numbered or bulleted paragraph (StyleNo -11): a list style and a level of it,
// its own counter and the text it shows.
class TDVMarkerItemInfo : public TDVRectItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TDVMarkerItemInfo(TCustomDVData *document);
    // A marker of list listNo at level with counter 1; it starts a paragraph.
    TDVMarkerItemInfo(TCustomDVData *document, int listNo, int level, int startFrom, bool reset);
    TDVItemClass ClassType() const override { return &ClassInfo; }

    // The box from the last measuring.
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Descent = 0;
    int32_t Overhang = 0;
    // The last known index in the marker list (a cache).
    int32_t ListPosition = -1;
    // Index in the style sheet's ListStyles; below 0: no list.
    int32_t ListNo = -1;
    // Level index in the list style; below 0: no level.
    int32_t Level = -1;
    int32_t Counter = 1;
    // The numbering restarts here with StartFrom.
    bool Reset = false;
    int32_t StartFrom = 1;
    QByteArray MarkerText;
    bool NoHTMLImageSize = false;

    TDVListLevel *GetLevelInfo(const TDVStyle &style) const;
    TDVListLevel *GetLevelInfoAt(const TDVStyle &style, int level) const;
    int GetIndexInList(const TDVMarkerList *list);
    // Bullets take the level's format string, numbered types the built number text, the others nothing.
    void UpdateMarkerText(TDVStyle &style, TDVMarkerList &list, int position);

    // Size and position of the marker box; in minWidthMode only Width (the part right of the marker
    // position, at least the gap to the text) is set.
    TDVMarkerMetrics Measure(bv::platform::Canvas *canvas, TCustomDVData *document, bool minWidthMode,
                             const TDVDeviceResolution *res) const;
    // Draws the marker at (x, y); with res a picture is scaled from screen pixels to that device.
    void DrawMarker(int x, int y, TDVColorMode colorMode, const TDVDrawLineInfo *drawItem, const TDVStyle &style,
                    bv::platform::Canvas &canvas, const TDVDeviceResolution *res = nullptr) const;

    // Called after the closing tag of a list level is written, with that level: the writer closes there the
    // list item that holds the closed list.
    using THTMLListClosed = std::function<void(int level)>;
    // Called after the opening tag of a list level that a deeper level follows at once (a paragraph of the
    // deeper level without one of this level before it), with that level: a list holds only list items, so
    // the writer opens there the list item that holds the deeper list.
    using THTMLListSkipped = std::function<void(int level)>;
    // Closes this marker's list levels from fromLevel down to toLevel + 1 and opens those from fromLevel + 1 to
    // toLevel (the levels' HTML list tags); a line end follows when the levels differ. With listClosed each
    // closing tag ends a line of its own and listClosed follows it. listCSS joins the style of the opened lists.
    void WriteHTMLListTags(QIODevice &stream, int fromLevel, bool useCSS, const TDVStyle &style, int toLevel,
                           const THTMLListClosed &listClosed = {}, const QByteArray &listCSS = {},
                           const THTMLListSkipped &listSkipped = {}) const;
    // The list tags between the previous marker's list and level (none: nullptr) and this marker's.
    void WriteHTMLListChange(QIODevice &stream, const TDVMarkerItemInfo *previous, bool useCSS, const TDVStyle &style,
                             const THTMLListClosed &listClosed = {}, const QByteArray &listCSS = {},
                             const THTMLListSkipped &listSkipped = {}) const;

    bool GetBoolProperty(int code) const override;
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override;
    int GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas,
                    TCustomDVData *document) const override;
    void Paint(int x, int y, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
               TDVDrawLineInfo &drawItem) override;
    bool PrintToBitmap(QImage &bitmap, bool preview, TCustomDVData *document, TDVColorMode colorMode, int part,
                       TDVDrawLineInfo *drawItem) override;
    void Print(bv::platform::Canvas &canvas, int x, int y, int rightEdge, bool preview, bool correction,
               const TDVDeviceResolution &res, TDVDrawLineInfo *drawItem, int part, TDVColorMode colorMode,
               TCustomDVData *document) override;
    int GetImageWidth(const TDVStyle *style) const override;
    int GetImageHeight(const TDVStyle *style) const override;
    void UpdateSize(int availableWidth, TDVDrawLineInfo &drawItem, uint8_t lineState1, uint8_t lineState2, int &descent,
                    int &shift, const TDVDeviceResolution *res, TCustomDVData *document, bv::platform::Canvas *canvas,
                    bool keepControlSizes) override;
    int GetHeight() const override { return Height; }
    int GetWidth() const override { return Width; }
    int GetLeftOverhang() const override { return Overhang; }
    int GetSpacing() const override { return Descent; }

    // "ListNo Level StartFrom Reset".
    void GetDVFHeaderExtra(TCustomDVData *document, QByteArray &text) const override;
    bool ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document) override;
    int GetDVFExtraPropertyCount() const override;
    void SaveDVFExtraProperties(QIODevice &stream) const override;
    // The header and the extra property lines: a marker record has no name line.
    void SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo, const QByteArray &name, int part,
                 bool forceSameAsPrev) const override;
    void AssignProperties(const TCustomDVItemInfo &source) override;
    // The marker in HTML (only with the list-marker save option): an image of picture and image-list levels at
    // the location the document's HTML image hook gives or saved beside the page; the text of text levels, in a
    // span with the level font's CSS when style sheets are used, else between the font tags of the level font.
    QByteArray HTMLText(TCustomDVData *document, int itemNo, TDVHTMLSaveContext &context) const;
    void SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                  TDVHTMLSaveContext &context) const override;
    // The CSS declarations of the marker's HTML list item, which the writer merges into the item's one style
    // attribute: the list image, and a zero left margin for an indented paragraph style; empty when neither applies.
    QByteArray GetHTMLListItemCSS(TCustomDVData *document, int itemNo, TDVHTMLSaveContext &context) const;

    // Whether the marker restarts numbering with a list override of its own: a reset marker of a numbered
    // level other than the image-list counter.
    bool HasOwnRTFListOverride(const TDVStyle &style) const;
    // A marker with its own list override needs one more for its list.
    void FillRTFTables(TDVColorList &colorList, TDVIntegerList &listOverrides, TCustomDVData *document) override;
    // The marker in RTF: a picture group for picture and image-list levels, else "{\listtext" with the level
    // font's character properties (through the writer's font and colour tables), the marker text and "\tab}",
    // then the list reference "\ls<number>\ilvl<Level> ". The number is the list's plain override, or for a
    // marker with its own override the next of the list's running override numbers.
    bool SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                 int level) const override;

    // The marker leaves the document's marker list (the markers after it are renumbered) and comes back after the
    // marker before it in the document.
    void BeforeMoveToUndo(int itemNo, TCustomDVData *document) override;
    void AfterMoveFromUndo(int itemNo, TCustomDVData *document) override;
    bool SetIntProperty(int number, int value) override;
    bool GetIntProperty(int number, int &value) const override;
    void MarkUsedStyles(TDVStyleUsage &usage) const override;
    void RenumberStyles(const TDVStyleRenumbering &renumbering) override;
    // Numbers and bullets: the text and a blank; pictures and images: "* ".
    void AsText(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly, int itemNo,
                const QByteArray &itemText) const override;

private:
    // Where the page shows the image of a picture or image-list level: the host's location, else the image saved
    // beside the page.
    QByteArray HTMLImageLocation(TCustomDVData &document, int itemNo, const TDVListLevel &level,
                                 TDVHTMLSaveContext &context) const;
    // The level's font on the canvas, sized by the text styles' own pixels per inch when set.
    void ApplyLevelFont(bv::platform::Canvas &canvas, TDVListLevel &level, const TDVStyle &style) const;
    // The picture's size for a picture level, the image list's for image-list levels, else empty.
    QSize LevelImageSize(const TDVStyle *style) const;
    // The marker text as the characters the level's font shows.
    QString DisplayText(const TDVListLevel &level) const;
};

} // namespace dv

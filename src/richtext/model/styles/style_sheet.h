#pragma once

#include "base/color.h"
#include "richtext/model/base/display_names.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/streaming/persistent.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/list_picture.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_template.h"
#include "richtext/model/text/text_draw_sheet.h"
#include "richtext/model/text/text_draw_state.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
class QObject;

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomDVData;
class TCustomImageList;
struct TDVDeviceResolution;

enum TDVSelectionMode : uint8_t { dvsmChar = 0, dvsmWord = 1, dvsmParagraph = 2 };
enum TDVSelectionStyle : uint8_t { dvssItems = 0, dvssLines = 1 };

// The code page of text styles with the default charset and of the writers' conversions (0: the system's).
using TDVCodePage = uint32_t;

// Options of TDVStyle::WriteStyleSheetCSS.
enum : uint8_t {
    cssDiffFromBase = 1,      // each style as its differences from its BaseStyleNo
    cssSkipLeftAlignment = 2, // paragraph classes without a base leave out a left alignment
    cssClassesOnly = 4,       // no element defaults: every style is a class
    cssUtf8 = 8               // style and font names in UTF-8
};

class TDVStyle;

// The drawing events of a style sheet. doDefault starts true; a handler clears it to suppress the default.
using TDVApplyStyleEvent =
    std::function<void(TDVStyle &sender, bv::platform::Canvas &canvas, int styleNo, bool &doDefault)>;
using TDVApplyStyleColorEvent = std::function<void(TDVStyle &sender, bv::platform::Canvas &canvas, int styleNo,
                                                   TDVTextDrawStates drawState, bool &doDefault)>;
using TDVDrawStyleTextEvent = std::function<void(TDVStyle &sender, const QByteArray &s, bv::platform::Canvas &canvas,
                                                 int styleNo, int spaceBefore, int left, int top, int width, int height,
                                                 TDVTextDrawStates drawState, bool &doDefault)>;
using TDVDrawTextBackEvent =
    std::function<void(TDVStyle &sender, bv::platform::Canvas &canvas, int styleNo, int left, int top, int width,
                       int height, TDVTextDrawStates drawState, bool &doDefault)>;
using TDVStyleHoverSensitiveEvent = std::function<void(TDVStyle &sender, int styleNo, bool &sensitive)>;
using TDVDrawCheckpointEvent =
    std::function<void(TDVStyle &sender, bv::platform::Canvas &canvas, int x, int y, int itemNo, int xShift,
                       bool raiseEvent, QObject *control, bool &doDefault)>;
using TDVDrawPageBreakEvent = std::function<void(TDVStyle &sender, bv::platform::Canvas &canvas, int y, int xShift,
                                                 int pageBreakType, QObject *control, bool &doDefault)>;
using TDVDrawParaRectEvent = std::function<void(TDVStyle &sender, bv::platform::Canvas &canvas, int paraNo,
                                                const bv::platform::TRect &rect, bool &doDefault)>;

// The item classes a style sheet makes its styles with; a descendant sheet may use descendant style classes.
struct TDVStyleItemClasses
{
    TDVCollection::ItemFactory TextStyle = TFontInfos::DefaultItemClass();
    TDVCollection::ItemFactory ParaStyle = TParaInfos::DefaultItemClass();
    TDVCollection::ItemFactory ListStyle = TDVListInfos::DefaultItemClass();
};

// The style sheet of a rich-text view and its documents: the text, paragraph and list styles, the document
// colours and cursors, the tab settings, and the drawing events through which a host can take over the
// painting of styled text, backgrounds, checkpoints and page breaks.
class TDVStyle : public TDVPersistent, public TDVTextDrawSheet, public TDVStyleTemplateSheet
{
public:
    TDVStyle();
    explicit TDVStyle(const TDVStyleItemClasses &itemClasses);
    TDVStyle(const TDVStyle &) = delete;
    TDVStyle &operator=(const TDVStyle &) = delete;
    ~TDVStyle() override;

    QString ClassName() const override { return QStringLiteral("TDVStyle"); }
    // The published properties in their order: the collections, the settings and colours, the invalid
    // picture (when the sheet has made or been given one) and the style templates. The events are set by
    // the host in code and are not streamed.
    const TDVPropertyTable *PropertyTable() const override;

    bv::TColor Color = bv::clWindow;
    bv::TColor HoverColor = bv::clNone;
    bv::TColor CurrentItemColor = bv::clNone;
    bv::TColor SelColor = bv::clHighlight;
    bv::TColor SelTextColor = bv::clHighlightText;
    bv::TColor InactiveSelColor = bv::clHighlight;
    bv::TColor InactiveSelTextColor = bv::clHighlightText;
    bv::TColor CheckpointColor = 0x008000;
    bv::TColor CheckpointEvColor = 0x00FF00;
    TCursor JumpCursor = DefaultJumpCursor;
    bool FullRedraw = false;
    int32_t SpacesInTab = 0;
    int32_t DefTabWidth = 48;
    bv::TColor PageBreakColor = bv::clBtnShadow;
    bv::TColor SoftPageBreakColor = bv::clBtnFace;
    bv::TColor LiveSpellingColor = 0x0000FF;
    int32_t DefUnicodeStyle = -1;
    TDVCodePage DefCodePage = 0;
    bool UseSound = true;
    TDVSelectionMode SelectionMode = dvsmWord;
    TDVSelectionStyle SelectionStyle = dvssItems;
    TCursor LineSelectCursor = 106;

    TDVApplyStyleEvent OnApplyStyle;
    TDVApplyStyleColorEvent OnApplyStyleColor;
    TDVDrawStyleTextEvent OnDrawStyleText;
    TDVStyleHoverSensitiveEvent OnStyleHoverSensitive;
    TDVDrawTextBackEvent OnDrawTextBack;
    TDVDrawCheckpointEvent OnDrawCheckpoint;
    TDVDrawPageBreakEvent OnDrawPageBreak;
    TDVDrawParaRectEvent OnDrawParaBack;

    // The item number, offset in the item and document of the text being drawn, set for event handlers.
    int32_t EventItemNo = 0;
    int32_t EventItemOffset = 0;
    TCustomDVData *EventDocument = nullptr;

    TFontInfos &TextStyles() { return *FTextStyles; }
    const TFontInfos &TextStyles() const { return *FTextStyles; }
    TParaInfos &ParaStyles() { return *FParaStyles; }
    const TParaInfos &ParaStyles() const { return *FParaStyles; }
    TDVListInfos &ListStyles() { return *FListStyles; }
    const TDVListInfos &ListStyles() const { return *FListStyles; }
    TDVStyleTemplateCollection &StyleTemplates() { return *FStyleTemplates; }
    const TDVStyleTemplateCollection &StyleTemplates() const { return *FStyleTemplates; }
    // Copy the given collection into the owned one; nothing when it is the owned one itself.
    void SetTextStyles(const TFontInfos &value);
    void SetParaStyles(const TParaInfos &value);
    void SetListStyles(const TDVListInfos &value);
    void SetStyleTemplates(const TDVStyleTemplateCollection &value);

    // Loading the sheet from a stored form: between Loading and Loaded the style templates neither link to
    // their parents nor name themselves; Loaded links them all.
    void Loading() { FLoading = true; }
    virtual void Loaded();
    bool IsStyleSheetLoading() const override { return FLoading; }
    const TCustomDVFontInfo &TemplateBaseTextStyle() const override { return *FTextStyles->GetItem(0); }
    const TCustomDVParaInfo &TemplateBaseParaStyle() const override { return *FParaStyles->GetItem(0); }

    // The item classes the collections and their placeholder styles are made with.
    virtual TDVCollection::ItemFactory GetTextStyleClass() const { return FItemClasses.TextStyle; }
    virtual TDVCollection::ItemFactory GetParaStyleClass() const { return FItemClasses.ParaStyle; }
    virtual TDVCollection::ItemFactory GetListStyleClass() const { return FItemClasses.ListStyle; }

    // The six default text styles: "Normal text", "Heading", "Subheading", "Keywords", "Jump 1", "Jump 2".
    void ResetTextStyles();
    // The two default paragraph styles: "Paragraph Style" and "Centered".
    void ResetParaStyles();

    // The picture shown for a picture that cannot be loaded, made on first use.
    TPicture &InvalidPicture();
    // nullptr frees the picture; the sheet's own picture changes nothing; anything else is copied.
    void SetInvalidPicture(const TPicture *value);

    // An image list is going away: list levels that show its images forget it.
    void ImageListRemoved(const TCustomImageList *imageList);

    // Whether a run of text style styleNo must be repainted when the mouse enters or leaves it.
    bool IsStyleHoverSensitive(int styleNo);
    // color, or the sheet's HoverColor when color is clNone.
    bv::TColor ResolveHoverColor(bv::TColor color) const;
    // The style's HoverColor, or the sheet's when the style's is clNone.
    bv::TColor GetStyleHoverColor(int styleNo) const;

    // Puts text style styleNo's font and reading order on the canvas, unless OnApplyStyle takes over.
    void ApplyStyle(bv::platform::Canvas &canvas, int styleNo, TDVBiDiMode defaultBiDiMode, bool useOwnPixelsPerInch);
    // The font and brush colours of text style styleNo for drawState, unless OnApplyStyleColor takes over.
    void ApplyStyleColor(bv::platform::Canvas &canvas, int styleNo, TDVTextDrawStates drawState, bool printing,
                         TDVColorMode colorMode) override;
    // Draws a run of text of style styleNo (offsetInItem: the run's 1-based offset in item itemNo of
    // document), unless OnDrawStyleText takes over.
    void DrawStyleText(const QByteArray &text, bv::platform::Canvas &canvas, int itemNo, int offsetInItem, int styleNo,
                       TCustomDVData *document, int spaceBefore, int left, int top, int width, int height,
                       TDVTextDrawStates drawState, bool printing, bool fitWidth, TDVColorMode colorMode,
                       TDVBiDiMode defaultBiDiMode);
    // Only the event: the sheet draws no text background of its own.
    void DrawTextBack(bv::platform::Canvas &canvas, int itemNo, int styleNo, TCustomDVData *document, int left, int top,
                      int width, int height, TDVTextDrawStates drawState);
    // The selection and hover colours that styled text is drawn with.
    TDVTextSheetColors TextSheetColors() const override;

    // A checkpoint: a small circle at (x, y) (not for itemNo -1) and a dotted line across the width.
    void DrawCheckpoint(bv::platform::Canvas &canvas, int x, int y, int left, int width, TCustomDVData *document,
                        int itemNo, int xShift, bool raiseEvent, QObject *control);
    // A page break line at y across the control's client width, ending in a small triangle; pageBreakType 1
    // for a break the document holds, 0 for one made by pagination.
    void DrawPageBreak(bv::platform::Canvas &canvas, int y, int xShift, int pageBreakType, QObject *control,
                       int clientWidth);
    // The background of paragraph style paraNo over rect.
    void DrawParaBack(bv::platform::Canvas &canvas, int paraNo, const bv::platform::TRect &rect, bool printing,
                      TDVColorMode colorMode);

    // The CSS of every text and paragraph style (flags: the css* options).
    void WriteStyleSheetCSS(QIODevice &stream, uint8_t flags) const;

    // Where text continues after a TAB that starts at x in a paragraph of style paraNo (see the definition).
    void FindNextTabStop(int paraNo, int x, const TDVDeviceResolution &res, int &position, QString &leader,
                         TDVTabAlign &align, TDVBiDiMode bidiMode, int p, int q) const;

private:
    void WriteTextStylesCSS(QIODevice &stream, uint8_t flags) const;
    void WriteParaStylesCSS(QIODevice &stream, uint8_t flags) const;
    QByteArray StyleNameComment(const TCustomDVInfo &style, uint8_t flags) const;

    TDVStyleItemClasses FItemClasses;
    std::unique_ptr<TFontInfos> FTextStyles;
    std::unique_ptr<TParaInfos> FParaStyles;
    std::unique_ptr<TDVListInfos> FListStyles;
    std::unique_ptr<TDVStyleTemplateCollection> FStyleTemplates;
    std::unique_ptr<TDVStreamedPicture> FInvalidPicture;
    bool FLoading = false;
};

} // namespace dv

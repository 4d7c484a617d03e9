#pragma once

#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/view/controls/control_data.h"
#include "richtext/view/controls/drag_drop_source.h"
#include "richtext/view/format/font_info_cache.h"
#include "richtext/view/table/table_cell_editor_link.h"

#include <QPointer>

#include <memory>

namespace dv {

class TCustomDocView;

// The document of a view control: the root document of a TCustomDocView. It answers the questions that
// documents pass to their root (options, margins, style sheet, scroll state, canvas, colours) from its
// control, fires the control's events, and keeps what exists once per view: the prepared fonts of a
// formatting pass, the list-marker registry and the style maps of a native-format read.
//
// Document flag 0x100 (outermost document) decides whether the "on the root" answers apply; without it
// (an in-place cell editor) the questions go on to the outer document like in any nested document.
class TDocViewDVData : public TDVControlData
{
public:
    // Makes the picture items of every view ask the view's animation for their animators.
    explicit TDocViewDVData(TCustomDocView &docView);
    ~TDocViewDVData() override;

    TCustomDocView &DocView;
    // The prepared fonts of the current formatting pass.
    std::unique_ptr<TDVFontInfoCache> FontInfoCache;
    // The style-number maps of the native-format read in progress.
    std::unique_ptr<TDVIntegerList> DVFTextStyleMap;
    std::unique_ptr<TDVIntegerList> DVFParaStyleMap;
    std::unique_ptr<TDVIntegerList> DVFListStyleMap;
    std::unique_ptr<TDVMarkerList> MarkerList;
    bool AnimationStarted = false;

    // Stops the control's live spelling (its worker reads the items) and, in dvaniOnFormat mode, its
    // animation; then clears the document.
    void Clear() override;

    // Image animation: on the root the control's animation object answers; a nested document asks its root.
    bool AllowAnimation() override;
    void InsertAnimator(TDVAnimator *animator) override;
    void ResetAnimation() override;

    // Settings of the control.
    TDVOptions GetOptions() const override;
    void SetOptions(TDVOptions value) override;
    TDVFOptions GetDVFOptions() const override;
    void SetDVFOptions(TDVFOptions value) override;
    TDVRTFOptions GetRTFOptions() const override;
    void SetRTFOptions(TDVRTFOptions value) override;
    TDVFWarnings GetDVFWarnings() const override;
    void SetDVFWarnings(TDVFWarnings value) override;
    TDVFReaderStyleMode GetDVFTextStylesReadMode() const override;
    TDVFReaderStyleMode GetDVFParaStylesReadMode() const override;
    uint16_t GetDocumentFlags() const override;
    void SetDocumentFlags(uint16_t value) override;
    TDVStyle *GetStyle() const override;
    const TDVLogPalette *GetLogPalette() const override;
    TDVPaletteAction GetDoInPaletteMode() const override;
    TDVBiDiMode GetBiDiMode() const override;
    bool SaveItemToFile(const QByteArray &path, TCustomDVData *document, int itemNo, int saveFormat, bool unicode,
                        QByteArray &text) override;
    void ItemAction(int itemAction, TCustomDVItemInfo *item, QByteArray &text, TCustomDVData *document) override;
    void SaveComponentToFile(const QByteArray &path, QObject *component, int saveFormat, QByteArray &text) override;

    // Geometry and scrolling from the control.
    // The offset that places a document shorter than the window by the control's VAlign.
    int GetAreaTop() const override;
    void GetOrigin(int &x, int &y) const override;
    int GetAreaWidth() const override;
    int GetLeftMargin() const override;
    int GetRightMargin() const override;
    int GetTopMargin() const override;
    int GetBottomMargin() const override;
    int GetMinTextWidth() const override;
    int GetMaxTextWidth() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    void AdjustScrollBars(int width, int height, bool redraw) override;
    bool VScrollBarWouldNarrow() const override;
    // Keeps a document with a visible vertical bar within 32000 steps, and goes back to 10-pixel steps
    // when it fits again.
    void AdjustVStep() override;
    int GetHOffs() const override;
    int GetVOffs() const override;
    void ScrollTo(int y, bool redraw) override;
    void HScrollTo(int x) override;
    int GetVSmallStep() const override;
    TDVBackground *GetBackground() override;
    bv::platform::Canvas *GetCanvas() const override;
    bv::TColor GetColor() const override;
    void GetAbsoluteOrigin(int &x, int &y) const override;

    // Content and save services: the control's events.
    void GetJumpURL(int jumpId, QByteArray &url) override;
    void WriteHyperlink(int jumpId, TCustomDVData *document, int itemNo, int saveFormat, QByteArray &target,
                        QByteArray &extras) override;
    void ReadHyperlink(const QByteArray &target, const QByteArray &extras, int docFormat, int &styleNo, TDVTag &itemTag,
                       QByteArray &itemName) override;
    void GetRTFExtra(int area, void *object, int index1, int index2, bool inStyleSheet, QByteArray &code) override;
    void GetHTMLExtra(int area, int cssVersion, QByteArray &code) override;
    // Extra HTML code after a list item's opening (opening true) or closing.
    void GetListItemHTMLCode(TCustomDVData *document, int itemNo, bool opening, bool flag, QByteArray &code) override;
    void HTMLSaveImage(TCustomDVData *document, int itemNo, const QByteArray &path, uint32_t backgroundColor,
                       QByteArray &location, bool &doDefault) override;
    void SaveImage(const TGraphic &graphic, int saveFormat, const QByteArray &path, const QByteArray &imagePrefix,
                   int &imageSaveNo, QByteArray &location, bool &doDefault) override;
    std::unique_ptr<TGraphic> DVFPictureNeeded(const QByteArray &name, const TDVTag &tag) override;
    QObject *DVFControlNeeded(const QByteArray &name, const TDVTag &tag) override;
    TCustomImageList *DVFImageListNeeded(int imageListTag) override;
    std::unique_ptr<TGraphic> ImportPicture(const QByteArray &location, int width, int height) override;
    // The same, telling whether the handler reported the picture invalid (invalid untouched without one).
    std::unique_ptr<TGraphic> ImportPicture(const QByteArray &location, int width, int height, bool &invalid);
    void GetItemHint(TCustomDVData *document, int itemNo, const QByteArray &defaultText, QByteArray &text) override;
    void ControlAction(int controlAction, int itemNo, QObject *&control) override;
    bool HasProgressHook() override;
    void DoProgress(int operation, int stage, int percentDone) override;
    void GetDelimiters(QByteArray &text) override;
    TDVRTFReaderProperties *GetRTFReadProperties() override;
    TCPEventKind GetCPEventKind() override;
    TCursor GetNormalCursor() override;
    void GetDVFStyleMaps(TDVIntegerList *&textMap, TDVIntegerList *&paraMap, TDVIntegerList *&listMap) override;
    void FreeDVFStyleMaps(TDVIntegerList *&textMap, TDVIntegerList *&paraMap, TDVIntegerList *&listMap) override;
    TDVMarkerList *GetMarkerList(bool create) override;
    void DestroyMarkerList() override;
    QList<QByteArray> *GetDocProperties() override;

    // Mouse, jump and selection events.
    bool IsJumpAssigned() override;
    bool IsDVMouseDownAssigned() override;
    bool IsDVMouseUpAssigned() override;
    bool IsDVRightClickAssigned() override;
    bool IsDVDblClickAssigned() override;
    bool IsCheckpointVisibleAssigned() override;
    bool IsCopyAssigned() override;
    void DoJump(int id) override;
    void DoDVMouseMove(int id) override;
    void DoDVMouseDown(int button, int shift, int itemNo, int x, int y) override;
    void DoDVMouseUp(int button, int shift, int itemNo, int x, int y) override;
    void DoDVRightClick(const QByteArray &clickedWord, int styleNo, int x, int y) override;
    void DoDVDblClick(const QByteArray &clickedWord, int styleNo) override;
    void DoCheckpointVisible(TDVCPInfo *checkpoint) override;
    void DoCopy() override;
    // OnSelect, unless the control is being destroyed or has no window yet.
    void DoSelect() override;

    QObject *GetParentControl() override;
    QWidget *GetInplaceEditor() override;
    void DestroyInplaceEditor() override;

    // Prepared fonts: the root makes one cache per formatting pass; a nested document formatted on its own
    // gets a cache of its own, which it frees itself.
    void CreateFontInfoCache(bv::platform::Canvas &canvas) override;
    TDVFontInfoCache *GetFontInfoCache(bv::platform::Canvas &canvas, TCustomDVFormattedData *forData) override;
    void DestroyFontInfoCache(TDVFontInfoCache *&cache) override;

protected:
    // Whether the document is the outermost one (document flag 0x100).
    bool IsRoot() const;
    std::unique_ptr<TDVFontInfoCache> CreateFontInfoCacheFor(bv::platform::Canvas &canvas,
                                                             TCustomDVFormattedData *forData);

public:
    // Drag of the selection (controls/drag_drop_view_data.cpp). The root answers; nested documents ask it.
    // A drag may start unless the options disallow it or one is running.
    bool CanStartDrag() override;
    // Makes the drop source of a new drag (created set, true); false with the drag disallowed or while a drag
    // runs. Gives the running drag's source in every case (nullptr when none).
    bool CreateDropSource(TDVDropSource *&source, bool &created) override;
    // Forgets the drop source.
    void ReleaseDropSource(bool moved) override;
    bool IsDragging() override;
    // The data of the running drag from this control; nullptr when none.
    TDVDropSource *DropSource() const;

private:
    // Owned by the platform's drag while it runs; cleared when the drag frees it.
    QPointer<TDVDropSource> FDropSource;

    // The nested document and item holding the control's in-place editor (table/table_cell_editor_link.cpp).
public:
    // As the control keeps them; nullptr when none.
    TCustomDVData *GetChosenDVData() const override;
    TCustomDVItemInfo *GetChosenItem() const override;
    // The control chooses document (closing the editor of another one), then the document's own handling.
    void SetInplaceEditor(TCustomDVFormattedData *document, TCustomDVItemInfo *item) override;
    // The control lets document (the chosen one or its content) go; nothing while it is doing so already.
    void CloseInplaceEditor(TCustomDVFormattedData *document) override;
    // nullptr: the control forgets its chosen document without closing or telling anything.
    void SetInplaceEditorItem(TCustomDVItemInfo *item) override;
    // The control keeps newDocument in place of oldDocument (table/table_cell_clear_chosen.cpp).
    void ReplaceChosenDVData(const TCustomDVData *oldDocument, TCustomDVFormattedData *newDocument) override;

private:
    // The link standing for document: the chosen one, or the one being replaced while the control lets
    // it go; nullptr when neither does.
    TDVChosenData *ChosenLinkOf(const TCustomDVFormattedData *document) const;

    std::unique_ptr<TDVChosenDocumentLink> FChosenLink;
    std::unique_ptr<TDVChosenItemLink> FChosenItemLink;
    std::unique_ptr<TDVChosenDocumentLink> FRetiredLink;
    std::unique_ptr<TDVChosenItemLink> FRetiredItemLink;
};

} // namespace dv

/*
 * Finds where a tab character at x ends: at the nearest of the paragraph's own tabs and the
 * indent, or else on the grid of default tab widths. The search runs in coordinates without the
 * left margin, which stopAt adds back.
 */
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/style_sheet.h"

namespace dv {

void TDVStyle::FindNextTabStop(int paraNo, int x, const TDVDeviceResolution &res, int &position, QString &leader,
                               TDVTabAlign &align, TDVBiDiMode bidiMode, int p, int q) const
{
    const TParaInfo *para = FParaStyles->GetItem(paraNo);
    if (bidiMode == dvbdUnspecified)
        bidiMode = para->BiDiMode;
    const int margin = res.DeviceLeftMargin;
    x -= margin;
    int indentStop = p;
    if (bidiMode == dvbdRightToLeft) {
        // Right-to-left text is searched shifted by q - p; the last step takes the same shift off
        // position.
        x += q - p;
        indentStop = q;
    }

    bool found = false;
    const auto stopAt = [&](int pos, const QString &stopLeader, TDVTabAlign stopAlign) {
        position = pos + margin;
        leader = stopLeader;
        align = stopAlign;
        found = true;
    };
    for (int i = 0; i < para->Tabs.Count() && !found; ++i) {
        const TDVTabInfo *tab = para->Tabs[i];
        const int t = ScaleXToDevice(tab->Position(), res);
        // The first match ends the loop, so Tabs must ascend. A tab exactly at the indent wins
        // over it.
        if (indentStop > x && t > indentStop)
            stopAt(indentStop, QString(), dvtaLeft);
        else if (t > x)
            stopAt(t, tab->Leader(), tab->Align());
    }
    if (!found) {
        if (indentStop > x) {
            stopAt(indentStop, QString(), dvtaLeft);
        } else {
            const int w = ScaleXToDevice(DefTabWidth > 0 ? DefTabWidth : 1, res);
            // A default width that scales to nothing on the device still moves on by one pixel.
            const int step = w > 0 ? w : 1;
            // Next multiple strictly beyond x: with step 48, both 96 and 100 give 144.
            stopAt(((x + step) / step) * step, QString(), dvtaLeft);
        }
    }
    if (bidiMode == dvbdRightToLeft)
        position = position - q + p;
}

} // namespace dv

#include "richtext/model/draw/metafile_recording.h"

#include "platform/canvas.h"
#include "platform/metafile/metafile_recorder.h"
#include "richtext/model/draw/metafile.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

namespace dv {

using bv::platform::MetafileKind;
using bv::platform::MetafileRecorder;

std::unique_ptr<TMetafile> DrawIntoMetafile(const TGraphic &graphic, int width, int height, int mmWidth, int mmHeight,
                                            bool enhanced)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    MetafileRecorder recorder(enhanced ? MetafileKind::Enhanced : MetafileKind::Windows, {width, height},
                              {mmWidth, mmHeight});
    {
        QPainter painter(&recorder);
        bv::platform::Canvas canvas(&painter);
        graphic.StretchDraw(canvas, bv::platform::TRect{0, 0, width, height});
    }
    QByteArray bytes = recorder.Finish();
    auto metafile = std::make_unique<TMetafile>();
    if (enhanced) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (!metafile->LoadFromStream(buffer))
            return nullptr;
    } else if (!metafile->SetWindowsMetafile(bytes, mmWidth, mmHeight)) {
        return nullptr;
    }
    return metafile;
}

std::unique_ptr<TMetafile> CopyToWindowsMetafile(const TMetafile &metafile)
{
    return DrawIntoMetafile(metafile, metafile.Width(), metafile.Height(), metafile.MMWidth(), metafile.MMHeight(),
                            false);
}

} // namespace dv

#pragma once

#include "richtext/view/controls/doc_view_fixture.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QBuffer>
#include <QByteArray>

namespace dv_test {

// A view that measures with the real fonts and reads RTF adding the text and paragraph styles it needs, as
// documents of other programs are shown and printed.
class RTFViewFixture : public DocViewFixture
{
protected:
    RTFViewFixture()
    {
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        View->GetRTFReadProperties().TextStyleMode = dv::dvrsAddIfNeeded;
        View->GetRTFReadProperties().ParaStyleMode = dv::dvrsAddIfNeeded;
    }

    // Reads RTF into the view in place of its document and lays it out; the test fails where the reader refuses
    // it.
    void Load(const QByteArray &rtf)
    {
        QByteArray bytes = rtf;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(View->LoadRTFFromStream(buffer));
        View->Format();
    }
};

} // namespace dv_test

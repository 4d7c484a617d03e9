#include "platform/canvas.h"
#include "platform/face_kind.h"

#include <gtest/gtest.h>

using namespace bv::platform;

namespace {

bool DrawnMonospaced(const QString &faceName, TFontPitch pitch = TFontPitch::fpDefault)
{
    Canvas canvas;
    canvas.Font().Name = faceName;
    canvas.Font().Height = -16;
    canvas.Font().Pitch = pitch;
    return canvas.TextWidth(u"iiiii") == canvas.TextWidth(u"mmmmm");
}

} // namespace

// A face that is not installed is drawn in an installed face of the kind a document described for it; an
// installed face stays itself whatever a document says of it.
TEST(FaceKind, AMissingFaceIsDrawnInAFaceOfItsKind)
{
    struct Case
    {
        const char *Name;
        TFaceKind Kind;
        bool Monospaced;
    };
    const Case cases[] = {
        {"Brimvane Test Modern", {TFontFamilyKind::ffModern, TFontPitch::fpDefault}, true},
        {"Brimvane Test Fixed Swiss", {TFontFamilyKind::ffSwiss, TFontPitch::fpFixed}, true},
        {"Brimvane Test Variable Modern", {TFontFamilyKind::ffModern, TFontPitch::fpVariable}, false},
        {"Brimvane Test Roman", {TFontFamilyKind::ffRoman, TFontPitch::fpVariable}, false},
        {"DejaVu Sans", {TFontFamilyKind::ffModern, TFontPitch::fpFixed}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromLatin1(c.Name);
        RememberFaceKind(name, c.Kind);
        EXPECT_EQ(RememberedFaceKind(name.toUpper()), c.Kind);
        EXPECT_EQ(DrawnMonospaced(name), c.Monospaced);
    }
    // A canvas font that asks for a fixed pitch itself gets one.
    EXPECT_TRUE(DrawnMonospaced(QStringLiteral("Brimvane Test Unknown"), TFontPitch::fpFixed));
    EXPECT_FALSE(RememberedFaceKind(QStringLiteral("Brimvane Test Unknown")).has_value());
}

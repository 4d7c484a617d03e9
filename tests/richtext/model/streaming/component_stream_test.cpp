/*
 * Writes components to the binary component format and reads them back. A stream is the signature
 * TPF0, then the class name, the component name, a property list and a list of children, each
 * child laid out the same way without a signature. Writing asks a component for its property table
 * and children; reading creates the children through the class registry and hands them to their
 * parent. The registry outlives a single test, so the fixture registers both test classes before
 * each test and removes them afterwards.
 */
#include "richtext/model/streaming/component_stream.h"
#include "richtext/model/streaming/property_stream.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

class TTestButton : public TDVComponent
{
public:
    QString Caption;
    int32_t Width = 75;
    QString ClassName() const override { return "TTestButton"; }
    const TDVPropertyTable *PropertyTable() const override
    {
        // The table is static, so the returned pointer stays valid after the call. The 75 given
        // for Width must match the field's initial value: a property at its default is not
        // written, and the reader then leaves the field as constructed.
        static const TDVPropertyTable table(nullptr, TDVPropertyList<TTestButton>()
                                                         .String("Caption", &TTestButton::Caption)
                                                         .Int("Width", &TTestButton::Width, 75)
                                                         .Take());
        return &table;
    }
};

class TTestPanel : public TDVComponent
{
public:
    // The panel owns its children. StreamedChildren only lends pointers to them, while
    // AddStreamedChild takes ownership of a child just read.
    std::vector<std::unique_ptr<TDVComponent>> Children;
    QString ClassName() const override { return "TTestPanel"; }
    std::vector<const TDVComponent *> StreamedChildren() const override
    {
        std::vector<const TDVComponent *> children;
        for (const auto &c : Children)
            children.push_back(c.get());
        return children;
    }
    void AddStreamedChild(std::unique_ptr<TDVComponent> child) override { Children.push_back(std::move(child)); }
};

class ComponentStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterComponentClass("TTestButton", [] { return std::make_unique<TTestButton>(); });
        RegisterComponentClass("TTestPanel", [] { return std::make_unique<TTestPanel>(); });
    }
    void TearDown() override
    {
        // One test removes TTestButton itself, so this call must also cope with a class that is no
        // longer registered.
        UnregisterComponentClass("TTestButton");
        UnregisterComponentClass("TTestPanel");
    }
};

TEST_F(ComponentStreamTest, TheComponentFormat)
{
    TTestButton button;
    button.Name = "OK";
    button.Caption = "Go";
    // Names and strings carry a length byte, such as 11 for TTestButton. Width is absent because
    // it is at its default, and the two zero bytes end the property list and the child list.
    const QByteArray expected = QByteArray("TPF0") + char(11) + "TTestButton" + char(2) + "OK" + char(7) + "Caption" +
                                char(vaString) + char(2) + "Go" + QByteArray(2, '\0');
    EXPECT_EQ(WriteComponentToBytes(button), expected);

    std::unique_ptr<TDVComponent> read = ReadComponentFromBytes(expected);
    ASSERT_EQ(read->ClassName(), "TTestButton");
    EXPECT_EQ(read->Name, "OK");
    EXPECT_EQ(static_cast<TTestButton &>(*read).Caption, "Go");

    // A prefix with a child position before the class name is accepted.
    QByteArray prefixed = expected;
    // Offset 4 is just past the signature. F2 is the prefix, and 02 05 is the position 5 written
    // as an 8-bit integer value.
    prefixed.insert(4, QByteArray("\xF2\x02\x05", 3));
    EXPECT_EQ(ReadComponentFromBytes(prefixed)->Name, "OK");
}

TEST_F(ComponentStreamTest, ChildrenAreMadeByTheirRegisteredClasses)
{
    TTestPanel panel;
    panel.Name = "Panel1";
    auto child = std::make_unique<TTestButton>();
    child->Name = "B1";
    // The width must differ from the default 75, or the check below would pass even if it were
    // never streamed.
    child->Width = 100;
    panel.Children.push_back(std::move(child));
    const QByteArray bytes = WriteComponentToBytes(panel);

    TTestPanel read;
    ReadComponentFromBytes(bytes, read);
    EXPECT_EQ(read.Name, "Panel1");
    ASSERT_EQ(read.Children.size(), 1u);
    EXPECT_EQ(static_cast<TTestButton &>(*read.Children[0]).Width, 100);

    TTestButton notAParent;
    EXPECT_THROW(ReadComponentFromBytes(bytes, notAParent), EDVStreamError);
    // The root object is passed in by the caller, so only the child has to be looked up in the
    // registry.
    UnregisterComponentClass("TTestButton");
    try {
        ReadComponentFromBytes(bytes, read);
        ADD_FAILURE() << "an unknown child class was accepted";
    } catch (const EDVStreamError &e) {
        EXPECT_STREQ(e.what(), "Class TTestButton not found");
    }
}

TEST_F(ComponentStreamTest, RefusesBadSignaturesTruncationAndDeepNesting)
{
    TTestButton button;
    button.Name = "OK";
    const QByteArray bytes = WriteComponentToBytes(button);
    // Stops one byte short of the full size, so even a stream lacking just its final zero must be
    // refused.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(ReadComponentFromBytes(QByteArrayView(bytes).first(n)), EDVStreamError) << n;
    EXPECT_THROW(ReadComponentFromBytes(QByteArray("TPF1") + bytes.mid(4)), EDVStreamError);

    // Panels nested beyond the limit: each level is a class name, a name, an empty property list.
    QByteArray deep("TPF0");
    const int levels = TDVPropertyStreamReader::MaxNesting + 2;
    for (int i = 0; i < levels; ++i)
        deep += char(10) + QByteArray("TTestPanel") + char(1) + "P" + char(0);
    // One zero per level ends the child lists. The stream is otherwise well formed, so depth is
    // the only reason to refuse it.
    deep += QByteArray(levels, '\0');
    try {
        ReadComponentFromBytes(deep);
        ADD_FAILURE() << "deep nesting was accepted";
    } catch (const EDVStreamError &e) {
        EXPECT_STREQ(e.what(), "Property stream is nested too deeply");
    }
}

} // namespace
} // namespace dv

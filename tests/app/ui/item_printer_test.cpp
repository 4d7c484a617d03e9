#include "app/ui/item_printer.h"

#include "app/core/item_samples.h"
#include "app/ui/app_printer.h"
#include "dialog_test_env.h"
#include "platform/print_dialogs.h"
#include "support/pdf_words.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {

using bv::TListedItem;
using bv::TPrintScope;

int PdfPages(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = pdf.readAll();
    if (!data.startsWith("%PDF"))
        return -1;
    return int(QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class ItemPrinterTest : public bvtest::DialogTest
{
protected:
    ItemPrinterTest()
    {
        FPrint->PdfFile = FDir.file("listing.pdf");
        for (int i = 0; i < 40; ++i) {
            bv::TItem item = bvtest::MakeItem(i);
            item.Data.ItemType = (i % 8) * 10; // every type, and the unknown type 10
            item.SecondText = QByteArray("A long text that wraps. ").repeated(i % 5);
            FItems.push_back(item);
        }
        for (const bv::TItem &item : FItems)
            FNodes.push_back({&item, false, true});
    }

    bvtest::TempDir FDir;
    bv::TItemList FItems;
    std::vector<TListedItem> FNodes;
    bv::platform::ScopedService<bv::platform::PrintDialogs, bv::platform::ScriptedPrintDialogs> FPrint{
        bv::platform::SetAppPrintDialogs, std::make_unique<bv::platform::ScriptedPrintDialogs>()};
};

} // namespace

TEST_F(ItemPrinterTest, ListedItemsGoToThePrinterPageAfterPage)
{
    ASSERT_TRUE(bv::PrintItems(nullptr, FNodes, TPrintScope::AllListed, 0, QString()));
    EXPECT_EQ(FPrint->PrintCalls, 1);
    const int pages = PdfPages(FPrint->PdfFile);
    // 40 items of up to 16 lines each do not fit on one page.
    EXPECT_GT(pages, 3);
    EXPECT_TRUE(FMessages.Shown().empty());

    // A look at the first page, when asked for and the renderer is there.
    const QString dir = qEnvironmentVariable("BV_SCREENSHOT_DIR");
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!dir.isEmpty() && !renderer.isEmpty())
        QProcess::execute(renderer, {"-png", "-r", "60", "-f", "1", "-l", "1", FPrint->PdfFile, dir + "/printout"});

    // Only the visible items count; with none the listing is one page.
    for (TListedItem &node : FNodes)
        node.Visible = false;
    ASSERT_TRUE(bv::PrintItems(nullptr, FNodes, TPrintScope::AllListed, 0, QString()));
    EXPECT_EQ(PdfPages(FPrint->PdfFile), 1);
}

// The printout holds passwords: a file printed to is readable by its owner only, a new one as well
// as one that stood there readable by all.
TEST_F(ItemPrinterTest, APrintoutToAFileIsOwnerOnly)
{
    constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(bv::PrintItems(nullptr, FNodes, TPrintScope::AllListed, 0, QString()));
    EXPECT_EQ(QFile::permissions(FPrint->PdfFile) & ~(QFile::ReadUser | QFile::WriteUser), OwnerOnly);

    ASSERT_TRUE(QFile::setPermissions(FPrint->PdfFile, OwnerOnly | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(bv::PrintItems(nullptr, FNodes, TPrintScope::AllListed, 0, QString()));
    EXPECT_EQ(QFile::permissions(FPrint->PdfFile) & ~(QFile::ReadUser | QFile::WriteUser), OwnerOnly);
    EXPECT_GT(PdfPages(FPrint->PdfFile), 3);
}

// The listing keeps off the paper's edge by at least a quarter inch (18 points) on every side,
// inside the border a real printer leaves unprinted, even where the printer's layout names less.
TEST_F(ItemPrinterTest, TheListingStaysInsideThePrintableArea)
{
    const QString pdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfToText.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    bv::ResetAppPrinter(); // a file printer's own margins are 10 points
    ASSERT_TRUE(bv::PrintItems(nullptr, FNodes, TPrintScope::AllListed, 0, QString()));
    QProcess boxes;
    boxes.start(pdfToText, {QStringLiteral("-bbox"), FPrint->PdfFile, QStringLiteral("-")});
    ASSERT_TRUE(boxes.waitForFinished(20000));
    const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"")).match(html);
    ASSERT_TRUE(page.hasMatch());
    const double width = page.captured(1).toDouble(), height = page.captured(2).toDouble();
    const QRegularExpression word(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    double left = width, top = height, right = 0, bottom = 0;
    int words = 0;
    for (auto it = word.globalMatch(html); it.hasNext(); ++words) {
        const QRegularExpressionMatch m = it.next();
        left = std::min(left, m.captured(1).toDouble());
        top = std::min(top, m.captured(2).toDouble());
        right = std::max(right, m.captured(3).toDouble());
        bottom = std::max(bottom, m.captured(4).toDouble());
    }
    ASSERT_GT(words, 100);
    EXPECT_GE(left, 18.0);
    EXPECT_GE(top, 18.0);
    EXPECT_LE(right, width - 18.0);
    EXPECT_LE(bottom, height - 18.0);
}

// The pages and copies chosen in the print dialog, printed to a PDF file (a printer that makes no
// copies itself) and read back: the dialog offers the listing's pages; pages 2 to 3 twice give
// those two pages, collated or page by page; a range that runs past the end gives the pages there
// are. Each printed page is the page of the whole listing with that number.
TEST_F(ItemPrinterTest, OnlyThePagesChosenArePrintedAsManyTimesAsAsked)
{
    if (!bvtest::HasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    auto pagesOf = [](const QString &pdf) {
        const bvtest::PdfWords words = bvtest::ReadPdfWords(pdf);
        EXPECT_EQ(words.Error, QString());
        std::vector<QString> pages(words.Pages.size());
        for (const bvtest::PdfWord &word : words.Words)
            pages[size_t(word.Page)] += word.Text + QLatin1Char(' ');
        return pages;
    };
    ASSERT_TRUE(bv::PrintItems(nullptr, FNodes, TPrintScope::AllListed, 0, QString()));
    const std::vector<QString> whole = pagesOf(FPrint->PdfFile);
    const int count = int(whole.size());
    ASSERT_GE(count, 4);
    EXPECT_EQ(FPrint->OfferedPages, count);
    EXPECT_TRUE(whole[1].contains(QStringLiteral("Description:")));

    const struct
    {
        int from, to, copies;
        bool collate;
        std::vector<int> pages; // 1-based, of the whole listing
    } cases[] = {
        {2, 3, 1, true, {2, 3}},
        {2, 3, 2, true, {2, 3, 2, 3}},
        {2, 3, 2, false, {2, 2, 3, 3}},
        {count, count + 5, 1, true, {count}},
        {0, 0, 2, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("pages %1-%2, %3 copies").arg(c.from).arg(c.to).arg(c.copies).toStdString());
        FPrint->FromPage = c.from;
        FPrint->ToPage = c.to;
        FPrint->Copies = c.copies;
        FPrint->Collate = c.collate;
        ASSERT_TRUE(bv::PrintItems(nullptr, FNodes, TPrintScope::AllListed, 0, QString()));
        std::vector<QString> expected;
        for (int page : c.pages)
            expected.push_back(whole[size_t(page - 1)]);
        if (c.pages.empty()) // every page, twice
            for (int copy = 0; copy < 2; ++copy)
                expected.insert(expected.end(), whole.begin(), whole.end());
        EXPECT_EQ(pagesOf(FPrint->PdfFile), expected);
    }
    EXPECT_TRUE(FMessages.Shown().empty());
}

TEST_F(ItemPrinterTest, SelectedItemsNeedASelection)
{
    EXPECT_FALSE(bv::PrintItems(nullptr, FNodes, TPrintScope::Selected, 0, QString()));
    EXPECT_EQ(FPrint->PrintCalls, 0);
    FNodes[3].Selected = true;
    EXPECT_TRUE(bv::PrintItems(nullptr, FNodes, TPrintScope::Selected, 0, QString()));
    EXPECT_EQ(PdfPages(FPrint->PdfFile), 1);
}

TEST_F(ItemPrinterTest, CancelledDialogPrintsNothing)
{
    FPrint->Accept = false;
    EXPECT_FALSE(bv::PrintItems(nullptr, FNodes, TPrintScope::AllListed, 0, QString()));
    EXPECT_EQ(FPrint->PrintCalls, 1);
    EXPECT_FALSE(QFile::exists(FPrint->PdfFile));
    bv::PrinterSetup(nullptr);
    EXPECT_EQ(FPrint->SetupCalls, 1);
}

TEST_F(ItemPrinterTest, APrinterThatFailsIsReported)
{
    FPrint->PdfFile = FDir.file("missing/folder/listing.pdf");
    EXPECT_FALSE(bv::PrintItems(nullptr, FNodes, TPrintScope::AllListed, 0, QString()));
    ASSERT_EQ(FMessages.Shown().size(), 1u);
    EXPECT_EQ(FMessages.Shown()[0].Kind, bv::platform::mkWarning);
    EXPECT_EQ(FMessages.Shown()[0].Text, QStringLiteral("Error Printing, please check your printer setup."));
    EXPECT_EQ(FMessages.Shown()[0].HelpTopic, QStringLiteral("::/Application Dialog Messages\\Printing problem.htm"));
}

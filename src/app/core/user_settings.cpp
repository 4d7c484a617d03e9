/*
 * Loads and saves the settings of one user under that user's own key, plus one flag under the
 * common key. VisitPreferences lists the preferences once and runs with a TValueReader to load or
 * a TValueWriter to save, so both directions use the same names. Window metrics, splitters,
 * columns and recent files are handled directly in LoadUserSettings and SaveUserSettings, where a
 * new value has to be added to both. An absent value leaves its member alone, so the defaults must
 * be in the settings before loading.
 */
#include "app/core/user_settings.h"

#include "app/core/settings_keys.h"
#include "platform/registry.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace bv {

using platform::Registry;

TAreaStyle DefaultListStyle()
{
    return {};
}

TAreaStyle DefaultLabelsStyle()
{
    // Differs from the plain default only in its mid-grey font.
    TAreaStyle style;
    style.FontColor = RGBColor(128, 128, 128);
    return style;
}

TColumnLayouts DefaultColumnLayouts()
{
    // If ItemListColumnCount grows, the added columns get width 0 until a width is given here.
    const int widths[ItemListColumnCount] = {85, 85, 105, 80, 96};
    TColumnLayouts columns;
    for (int i = 0; i < ItemListColumnCount; ++i)
        columns[i] = {widths[i], i, true};
    return columns;
}

namespace {

// Values that are written but never read back.
enum class TAccess { ReadWrite, WriteOnly };

// Calls visit(name, member, access) for the preferences in the order they are stored.
template <class Settings, class Visit> void VisitPreferences(Settings &s, Visit &&visit)
{
    // Settings is const when saving and non-const when loading, so this one list serves both. A
    // preference left out here is neither stored nor read.
    const auto rw = TAccess::ReadWrite;
    visit(u"UseMinimizedExpiration", s.UseMinimizedExpiration, rw);
    visit(u"MinimizedExpirationMS", s.MinimizedExpirationMS, rw);
    visit(u"showhints", s.ShowHints, rw);
    visit(u"ShowAppTipsOnStartup", s.ShowAppTipsOnStartup, rw);
    // The reader passes over this value, so what is stored never changes s.ShowSplash on loading.
    visit(u"ShowSplash", s.ShowSplash, TAccess::WriteOnly);
    visit(u"CanAllowDupTreeNames", s.CanAllowDupTreeNames, rw);
    visit(u"AutoSortTree", s.AutoSortTree, rw);
    visit(u"MakeBakFile", s.MakeBakFile, rw);
    visit(u"OpenLastFile", s.OpenLastFile, rw);
    visit(u"SaveFileOnExit", s.SaveFileOnExit, rw);
    visit(u"SaveFileOnMinimize", s.SaveFileOnMinimize, rw);
    visit(u"WarnIfDeleting", s.WarnIfDeleting, rw);
    visit(u"ClearClipBoardOnExit", s.ClearClipBoardOnExit, rw);
    visit(u"UseCryptMethod", s.UseCryptMethod, rw);
    visit(u"UseHashMethod", s.UseHashMethod, rw);
    visit(u"UseBrowser_NewWindow", s.UseBrowserNewWindow, rw);
    // decltype makes the pointers const or not, to match s. Each prefix is joined to the six names
    // below, giving "List_FontSize" or "Data_FontBold".
    for (auto [prefix, area] : {std::pair<const char *, decltype(&s.List)>{"List_", &s.List},
                                {"Notes_", &s.Notes},
                                {"Labels_", &s.Labels},
                                {"Data_", &s.Data}}) {
        const QString p = QLatin1String(prefix);
        // The joined name is a temporary that lives until the call ends, so a visitor must copy
        // it, as the reader and the writer do with toString, and not keep the view.
        visit(p + QLatin1String("Background"), area->Background, rw);
        visit(p + QLatin1String("FontSize"), area->FontSize, rw);
        visit(p + QLatin1String("FontColor"), area->FontColor, rw);
        visit(p + QLatin1String("FontName"), area->FontName, rw);
        visit(p + QLatin1String("FontBold"), area->FontBold, rw);
        visit(p + QLatin1String("FontItalic"), area->FontItalic, rw);
    }
    visit(u"KeepInsideDesktop", s.KeepInsideDesktop, rw);
    visit(u"AllowFullResizing", s.AllowFullResizing, rw);
    visit(u"SnapToDesk", s.SnapToDesk, rw);
    visit(u"SnapThreshold", s.SnapThreshold, rw);
    visit(u"AutoScrollNavigatorOnDrag", s.AutoScrollNavigatorOnDrag, rw);
    visit(u"EnableAutoSave", s.EnableAutoSave, rw);
    visit(u"AutoSaveMinutes", s.AutoSaveMinutes, rw);
    visit(u"HidePathExtension", s.HidePathExtension, rw);
    visit(u"Scramble", s.Scramble, rw);
    visit(u"DataFormatOfDataGrid", s.DataFormatOfDataGrid, rw);
    visit(u"MRU.MaxItems", s.MRUMaxItems, rw);
}

// "vdt.ListViewColWid.0" ...
QString ColumnValueName(const char *what, int column)
{
    return QStringLiteral("vdt.ListViewCol%1.%2").arg(QLatin1String(what)).arg(column);
}

// Reads typed values of one key into variables, leaving a variable alone when its value is
// absent or of another type.
class TValueReader
{
public:
    TValueReader(const Registry &registry, QString key) : FRegistry(registry), FKey(std::move(key)) {}

    // The member's type picks the overload and with it the registry type. Changing a member from
    // bool to int therefore changes how its value is stored and read.
    void operator()(QStringView name, bool &value, TAccess access = TAccess::ReadWrite) const
    {
        if (access == TAccess::ReadWrite)
            Take(FRegistry.ReadBool(FKey, name.toString()), value);
    }
    void operator()(QStringView name, int &value, TAccess access = TAccess::ReadWrite) const
    {
        if (access == TAccess::ReadWrite)
            Take(FRegistry.ReadInteger(FKey, name.toString()), value);
    }
    void operator()(QStringView name, QString &value, TAccess access = TAccess::ReadWrite) const
    {
        if (access == TAccess::ReadWrite)
            Take(FRegistry.ReadString(FKey, name.toString()), value);
    }

private:
    template <class T, class U> static void Take(const std::optional<T> &read, U &value)
    {
        if (read)
            value = *read;
    }

    // Held by reference, so the registry must outlive the reader.
    const Registry &FRegistry;
    QString FKey;
};

// Writes typed values into one key, noting whether every write was taken.
class TValueWriter
{
public:
    TValueWriter(Registry &registry, QString key) : FRegistry(registry), FKey(std::move(key)) {}

    // The access mark is ignored here, which is how WriteOnly values still get written.
    void operator()(QStringView name, bool value, TAccess = TAccess::ReadWrite)
    {
        // The &= evaluates its right side even when FOk is already false, so one failed write does
        // not stop the later ones.
        FOk &= FRegistry.WriteBool(FKey, name.toString(), value);
    }
    void operator()(QStringView name, int value, TAccess = TAccess::ReadWrite)
    {
        FOk &= FRegistry.WriteInteger(FKey, name.toString(), value);
    }
    void operator()(QStringView name, const QString &value, TAccess = TAccess::ReadWrite)
    {
        FOk &= FRegistry.WriteString(FKey, name.toString(), value);
    }

    bool Ok() const { return FOk; }

private:
    Registry &FRegistry;
    QString FKey;
    bool FOk = true;
};

const QString kOnlyAllowOneInstance = QStringLiteral("OnlyAllowOneInstance");

// Recent files from "MRU" + (count - 1) down to "MRU" + 0, each put in front, so entry 0 ends
// up first; a name given again moves to the front, missing files drop out and the list keeps
// at most maxItems names. The count is taken no higher than the number of values the key
// holds, so a damaged count cannot make the loop run on.
QStringList ReadRecentFiles(const Registry &registry, const QString &key, int maxItems)
{
    // A missing or negative count gives an empty list, since the loop below does not run.
    const int stored = registry.ReadInteger(key, QStringLiteral("MRU.Count")).value_or(0);
    // The key also holds the other settings, so this limit is loose; numbers without a value are
    // skipped in the loop.
    const int count = static_cast<int>(std::min<qsizetype>(stored, registry.ValueNames(key).size()));
    QStringList files;
    for (int i = count - 1; i >= 0; --i) {
        const auto file = registry.ReadString(key, QStringLiteral("MRU") + QString::number(i));
        if (!file || !QFileInfo(*file).isFile())
            continue;
        // With a, b, a stored as entries 0 to 2, the list grows as "a", then "b, a"; entry 0 then
        // moves a to the front, giving "a, b".
        files.removeAll(*file);
        files.prepend(*file);
    }
    // Cuts from the end, so the lowest entry numbers stay. A negative maxItems means no limit, and
    // 0 empties the list.
    if (maxItems >= 0 && files.size() > maxItems)
        files.resize(maxItems);
    return files;
}

} // namespace

bool LoadUserSettings(const Registry &registry, const QString &userName, TUserSettings &settings)
{
    // Read before the user is looked at, so this flag is loaded even when the function returns
    // false.
    if (auto one = registry.ReadBool(AppSettingsKey(), kOnlyAllowOneInstance))
        settings.OnlyAllowOneInstance = *one;

    const QString key = UserSettingsKey(userName);
    if (userName.isEmpty() || !registry.KeyExists(key))
        return false;
    TValueReader read(registry, key);
    TUserSettings &s = settings;

    // Must come before the test below, which depends on it.
    read(u"MainWindow.Maximized", s.MainWindowMaximized);
    read(u"ViewButton.tag", s.ViewButtonTag);
    read(u"LastVstHeight", s.LastVstHeight);
    read(u"LastVstWidth", s.LastVstWidth);
    read(u"LastVX", s.LastVX);
    read(u"LastVY", s.LastVY);
    read(u"LastHX", s.LastHX);
    read(u"LastHY", s.LastHY);
    // For a maximized window these members keep the values the caller gave them, whatever is
    // stored.
    if (!s.MainWindowMaximized) {
        read(u"MainWindow.Top", s.MainWindowTop);
        read(u"MainWindow.Left", s.MainWindowLeft);
        read(u"MainWindow.Width", s.MainWindowWidth);
        read(u"MainWindow.Height", s.MainWindowHeight);
        read(u"LastHClientWidth", s.LastHClientWidth);
        read(u"LastHClientHeight", s.LastHClientHeight);
        read(u"LastVClientWidth", s.LastVClientWidth);
        read(u"LastVClientHeight", s.LastVClientHeight);
    }

    read(u"SplitterPasswordsDet.shrunken", s.SplitterPasswordsDetShrunken);
    read(u"vdt.height", s.VdtHeight);
    read(u"ExSplitterDetails.shrunken", s.ExSplitterDetailsShrunken);
    read(u"RzPanel19.width", s.RzPanel19Width);

    VisitPreferences(s, read);
    // Must follow VisitPreferences, which reads the MRUMaxItems that limits this list.
    s.RecentFiles = ReadRecentFiles(registry, key, s.MRUMaxItems);

    read(u"LastOpenFileName", s.LastOpenFileName);
    read(u"vdt.Header.SortDirection", s.SortDirection);
    read(u"vdt.Header.SortColumn", s.SortColumn);
    for (int i = 0; i < ItemListColumnCount; ++i) {
        read(ColumnValueName("Wid", i), s.Columns[i].Width);
        read(ColumnValueName("Pos", i), s.Columns[i].Position);
        read(ColumnValueName("Vis", i), s.Columns[i].Visible);
    }
    return true;
}

bool SaveUserSettings(Registry &registry, const QString &userName, const TUserSettings &settings)
{
    // Without a user there is no key to write to; this counts as success, and the common flag is
    // not written either.
    if (userName.isEmpty())
        return true;
    TValueWriter write(registry, UserSettingsKey(userName));
    const TUserSettings &s = settings;

    // While maximized, only the flag is written, so the normal position and size stored earlier
    // are kept.
    if (s.MainWindowMaximized) {
        write(u"MainWindow.Maximized", true);
    } else {
        write(u"MainWindow.Top", s.MainWindowTop);
        write(u"MainWindow.Left", s.MainWindowLeft);
        write(u"MainWindow.Width", s.MainWindowWidth);
        write(u"MainWindow.Height", s.MainWindowHeight);
        write(u"MainWindow.Maximized", false);
        // Only the view on show has current metrics; the other view's stay as stored.
        if (s.ViewButtonTag == 1) {
            write(u"LastVClientWidth", s.LastVClientWidth);
            write(u"LastVClientHeight", s.LastVClientHeight);
            write(u"LastVX", s.LastVX);
            write(u"LastVY", s.LastVY);
        } else {
            write(u"LastHClientWidth", s.LastHClientWidth);
            write(u"LastHClientHeight", s.LastHClientHeight);
            write(u"LastHX", s.LastHX);
            write(u"LastHY", s.LastHY);
        }
    }

    // A shrunk splitter's size is not the size to come back to.
    if (!s.SplitterPasswordsDetShrunken)
        write(u"vdt.height", s.VdtHeight);
    // Written in both cases, so loading gets the flag together with the last size that was not
    // shrunk.
    write(u"SplitterPasswordsDet.shrunken", s.SplitterPasswordsDetShrunken);
    if (!s.ExSplitterDetailsShrunken)
        write(u"RzPanel19.width", s.RzPanel19Width);
    write(u"ExSplitterDetails.shrunken", s.ExSplitterDetailsShrunken);

    write(u"ViewButton.tag", s.ViewButtonTag);
    // The writer is passed by reference, so failures inside the visit show up in write.Ok() below.
    VisitPreferences(s, write);
    write(u"LastVstHeight", s.LastVstHeight);
    write(u"LastVstWidth", s.LastVstWidth);
    // Entries from a longer earlier list stay stored, but the count hides them: after going from
    // five files to three, "MRU3" and "MRU4" are no longer read.
    write(u"MRU.Count", static_cast<int>(s.RecentFiles.size()));
    for (int i = 0; i < s.RecentFiles.size(); ++i)
        write(QStringLiteral("MRU") + QString::number(i), s.RecentFiles[i]);
    // In any letter case this name is not stored, and the name stored before stays.
    if (s.LastOpenFileName.toLower() != QLatin1String("untitled.bvf"))
        write(u"LastOpenFileName", s.LastOpenFileName);
    for (int i = 0; i < ItemListColumnCount; ++i) {
        write(ColumnValueName("Wid", i), s.Columns[i].Width);
        write(ColumnValueName("Pos", i), s.Columns[i].Position);
        write(ColumnValueName("Vis", i), s.Columns[i].Visible);
    }
    write(u"vdt.Header.SortColumn", s.SortColumn);
    write(u"vdt.Header.SortDirection", s.SortDirection);

    // The common key needs its own writer, because a TValueWriter is bound to one key; its result
    // is checked separately.
    TValueWriter writeCommon(registry, AppSettingsKey());
    writeCommon(kOnlyAllowOneInstance, s.OnlyAllowOneInstance);
    // Flush runs only when every write was taken, so false means either a refused write or a
    // failed flush.
    return write.Ok() && writeCommon.Ok() && registry.Flush();
}

} // namespace bv

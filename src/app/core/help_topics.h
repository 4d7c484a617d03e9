#pragma once

#include <QString>
#include <QStringList>

// Every help topic the program opens, as its windows and message boxes name them. The help
// viewer finds each topic's page under the help folder (FindHelpPage); a test checks that every
// topic listed here has its page, so new topics belong in this file.
namespace bv::HelpTopics {

// Message boxes ("Application Dialog Messages").
inline constexpr char IncorrectPassword[] = "::/Application Dialog Messages\\Incorrect Password.htm";
inline constexpr char BothPasswordsSame[] = "::/Application Dialog Messages\\Both Passwords must be the same.htm";
inline constexpr char MustHaveUsername[] = "::/Application Dialog Messages\\Must have a username.htm";
inline constexpr char MustHavePassword[] = "::/Application Dialog Messages\\Must have a password.htm";
inline constexpr char InvalidUsername[] = "::/Application Dialog Messages\\Invalid username.htm";
inline constexpr char UsernameTaken[] = "::/Application Dialog Messages\\Username is already taken.htm";
inline constexpr char MustHaveName[] = "::/Application Dialog Messages\\Must have a name.htm";
inline constexpr char NotAValidDate[] = "::/Application Dialog Messages\\Not a valid date.htm";
inline constexpr char CloseWithoutSaving[] = "::/Application Dialog Messages/Close without saving.htm";
inline constexpr char NotAPasswordFile[] = "::/Application Dialog Messages\\Not a password file.htm";
inline constexpr char DuplicateRecords[] = "::/Application Dialog Messages\\Duplicate records.htm";
inline constexpr char Deleting[] = "::/Application Dialog Messages\\Deleting.htm";
inline constexpr char DeletingAllItems[] = "::/Application Dialog Messages\\Deleting All Items.htm";
inline constexpr char SearchedItemNotFound[] = "::/Application Dialog Messages\\Searched item not found.htm";
inline constexpr char ClearHistory[] = "::/Application Dialog Messages\\Clear History.htm";
inline constexpr char GeneralInformation[] = "::/Application Dialog Messages\\General Information.htm";
inline constexpr char PrintingProblem[] = "::/Application Dialog Messages\\Printing problem.htm";
inline constexpr char NotInInstalledLocations[] = "::/Application Dialog Messages\\Not in installed locations.htm";

// Help buttons, links and the Help menu.
inline constexpr char Welcome[] = "Welcome.htm";
inline constexpr char WelcomeInHelpFile[] = "::/Welcome.htm";
inline constexpr char GettingStarted[] = "Using Brimvane\\Getting Started.htm";
inline constexpr char GettingStartedInHelpFile[] = "::/Using Brimvane\\Getting Started.htm";
inline constexpr char AddingEditingSaving[] = "::/Using Brimvane\\Adding, editing and saving.htm";
inline constexpr char Settings[] = "::/Using Brimvane\\Settings.htm";
inline constexpr char PasswordGenerator[] = "::/Using Brimvane\\Password Generator.htm";

// All of the above.
QStringList All();

} // namespace bv::HelpTopics

#include "app/core/help_topics.h"

namespace bv::HelpTopics {

QStringList All()
{
    QStringList topics;
    for (const char *topic : {IncorrectPassword,
                              BothPasswordsSame,
                              MustHaveUsername,
                              MustHavePassword,
                              InvalidUsername,
                              UsernameTaken,
                              MustHaveName,
                              NotAValidDate,
                              CloseWithoutSaving,
                              NotAPasswordFile,
                              DuplicateRecords,
                              Deleting,
                              DeletingAllItems,
                              SearchedItemNotFound,
                              ClearHistory,
                              GeneralInformation,
                              PrintingProblem,
                              NotInInstalledLocations,
                              Welcome,
                              WelcomeInHelpFile,
                              GettingStarted,
                              GettingStartedInHelpFile,
                              AddingEditingSaving,
                              Settings,
                              PasswordGenerator})
        topics << QString::fromLatin1(topic);
    return topics;
}

} // namespace bv::HelpTopics

#include "app/core/item_type_table.h"

#include <array>

namespace bv {

namespace {

using F = TItemField;

constexpr TEditorControl Edit(F field, const char *caption, const char *name, const char *linkButton = nullptr)
{
    return {field, caption, name, TEditorControlKind::Edit, linkButton, -1};
}

constexpr TEditorControl Memo(F field, const char *caption, const char *name)
{
    return {field, caption, name, TEditorControlKind::Memo, nullptr, -1};
}

// The two date edits that close every page, with the tags of their calendar buttons.
constexpr std::array<TEditorControl, 2> Dates(const char *addedName, const char *expiryName, int firstTag)
{
    return {{{F::DateAdded, "Date added", addedName, TEditorControlKind::DateEdit, nullptr, firstTag},
             {F::ExpiryDate, "Expiry date", expiryName, TEditorControlKind::DateEdit, nullptr, firstTag + 1}}};
}

template <typename T, size_t N, size_t M>
constexpr std::array<T, N + M> Concat(const std::array<T, N> &first, const std::array<T, M> &second)
{
    std::array<T, N + M> all{};
    for (size_t i = 0; i < N; ++i)
        all[i] = first[i];
    for (size_t i = 0; i < M; ++i)
        all[N + i] = second[i];
    return all;
}

template <typename T, size_t N> constexpr std::array<T, N + 1> Append(const std::array<T, N> &first, const T &last)
{
    return Concat(first, std::array<T, 1>{last});
}

constexpr TDetailsRow Row(F field, const char *label)
{
    return {field, label, false, false};
}

constexpr TDetailsRow Wrap(F field, const char *label)
{
    return {field, label, true, false};
}

constexpr TDetailsRow Link(F field, const char *label)
{
    return {field, label, false, true};
}

// Every type's rows start with the description, then come its own rows and the two dates. The
// description wraps, so a long one can be read whole in the pane.
template <size_t N> constexpr std::array<TDetailsRow, N + 3> Rows(const std::array<TDetailsRow, N> &middle)
{
    return Concat(Concat(std::array{Wrap(F::Description, "Description")}, middle),
                  std::array{Row(F::DateAdded, "Date added"), Row(F::ExpiryDate, "Expiry date")});
}

constexpr auto GeneralControls = Concat(
    std::array{
        Memo(F::SecondText, "Details", "RzMemo2"),
        Edit(F::FieldA, "Username / Id", "RzMultiEdit2"),
        Edit(F::FieldB, "Password 1", "RzMultiEdit3"),
        Edit(F::FieldC, "Password 2", "RzMultiEdit4"),
    },
    Dates("RzMultiEdit5", "RzMultiEdit6", 0));

constexpr auto BankingControls = Concat(
    std::array{
        Edit(F::FieldD, "Contact name", "RzMultiEdit8"),
        Memo(F::FieldE, "Address", "RzMemo3"),
        Memo(F::FieldF, "Tel / Fax no's", "RzMemo4"),
        Edit(F::FieldG, "Website", "RzMultiEdit10", "MMButton9"),
        Edit(F::FieldH, "EMail", "RzMultiEdit9", "MMButton10"),
        Edit(F::FieldA, "Account type", "RzMultiEdit11"),
        Edit(F::FieldB, "Account number", "RzMultiEdit7"),
        Edit(F::FieldC, "Branch code", "RzMultiEdit12"),
    },
    Dates("RzMultiEdit13", "RzMultiEdit14", 2));

constexpr auto AtmCashCardControls = Concat(
    std::array{
        Edit(F::FieldD, "Issuing bank", "RzMultiEdit15"),
        Memo(F::FieldE, "Address", "RzMemo5"),
        Memo(F::FieldF, "Tel / Fax no's", "RzMemo6"),
        Edit(F::FieldG, "Website", "RzMultiEdit16", "MMButton11"),
        Edit(F::FieldH, "EMail", "RzMultiEdit17", "MMButton12"),
        Edit(F::FieldA, "PIN number", "RzMultiEdit18"),
        Edit(F::FieldB, "Card ID number", "RzMultiEdit19"),
    },
    Dates("RzMultiEdit20", "RzMultiEdit21", 4));

constexpr auto CreditCardControls = Concat(
    std::array{
        Edit(F::FieldD, "Issuing bank", "RzMultiEdit22"),
        Edit(F::FieldI, "C.holders Name", "RzMultiEdit29"),
        Memo(F::FieldE, "C.holders Address", "RzMemo7"),
        Memo(F::FieldF, "Tel / Fax no's", "RzMemo8"),
        Edit(F::FieldG, "Website", "RzMultiEdit23", "MMButton13"),
        Edit(F::FieldH, "EMail", "RzMultiEdit24", "MMButton14"),
        Edit(F::FieldA, "Card number", "RzMultiEdit25"),
        Edit(F::FieldB, "Security code", "RzMultiEdit26"),
    },
    Dates("RzMultiEdit27", "RzMultiEdit28", 6));

constexpr auto OfficeBusinessControls = Concat(
    std::array{
        Edit(F::FieldD, "Contact name", "RzMultiEdit30"),
        Memo(F::FieldE, "Address", "RzMemo9"),
        Memo(F::FieldF, "Tel / Fax no's", "RzMemo10"),
        Edit(F::FieldA, "Code number", "RzMultiEdit31"),
        Edit(F::FieldB, "Serial number", "RzMultiEdit32"),
        Edit(F::FieldC, "Personal code", "RzMultiEdit33"),
    },
    Dates("RzMultiEdit34", "RzMultiEdit35", 8));

constexpr auto SoftwareControls = Concat(
    std::array{
        Edit(F::FieldD, "Publishers name", "RzMultiEdit36"),
        Memo(F::FieldE, "Address", "RzMemo11"),
        Memo(F::FieldF, "Tel / Fax no's", "RzMemo12"),
        Edit(F::FieldG, "Website", "RzMultiEdit37", "MMButton15"),
        Edit(F::FieldH, "EMail", "RzMultiEdit38", "MMButton16"),
        Edit(F::FieldI, "Support EMail", "RzMultiEdit41", "MMButton17"),
        Edit(F::FieldA, "Username / Id", "RzMultiEdit42"),
        Edit(F::FieldB, "Reg number", "RzMultiEdit43"),
    },
    Dates("RzMultiEdit39", "RzMultiEdit40", 10));

constexpr auto WebsiteControls = Concat(
    std::array{
        Edit(F::FieldG, "Website URL", "RzMultiEdit44", "MMButton18"),
        Edit(F::FieldD, "EMail 1", "RzMultiEdit45", "MMButton19"),
        Edit(F::FieldE, "EMail 2", "RzMultiEdit46", "MMButton20"),
        Edit(F::FieldF, "EMail 3", "RzMultiEdit47", "MMButton21"),
        Memo(F::SecondText, "Special Instructions", "RzMemo13"),
        Edit(F::FieldA, "Username / Id", "RzMultiEdit48"),
        Edit(F::FieldB, "Password", "RzMultiEdit52"),
        Edit(F::FieldC, "Reg number", "RzMultiEdit49"),
    },
    Dates("RzMultiEdit50", "RzMultiEdit51", 12));

// The general type shows its details text after the dates.
constexpr auto GeneralRows = Append(Rows(std::array{
                                        Row(F::FieldA, "UserName"),
                                        Row(F::FieldB, "Password 1"),
                                        Row(F::FieldC, "Password 2"),
                                    }),
                                    Wrap(F::SecondText, "Details"));

constexpr auto AtmCashCardRows = Rows(std::array{
    Row(F::FieldD, "Issuing bank"),
    Wrap(F::FieldE, "Address"),
    Wrap(F::FieldF, "Tel/Fax no"),
    Link(F::FieldG, "Website"),
    Link(F::FieldH, "EMail"),
    Row(F::FieldA, "PIN Number"),
    Row(F::FieldB, "Card ID"),
});

constexpr auto BankingRows = Rows(std::array{
    Row(F::FieldD, "Contact"),
    Wrap(F::FieldE, "Address"),
    Wrap(F::FieldF, "Tel/Fax no"),
    Link(F::FieldG, "Website"),
    Link(F::FieldH, "EMail"),
    Row(F::FieldA, "Account type"),
    Row(F::FieldB, "Account no"),
    Row(F::FieldC, "Branch code"),
});

constexpr auto CreditCardRows = Rows(std::array{
    Row(F::FieldD, "Issuing bank"),
    Row(F::FieldI, "Holders name"),
    Wrap(F::FieldE, "Holders Addr"),
    Wrap(F::FieldF, "Tel/Fax no"),
    Link(F::FieldG, "Website"),
    Link(F::FieldH, "EMail"),
    Row(F::FieldA, "Card num"),
    Row(F::FieldB, "Security code"),
});

constexpr auto OfficeBusinessRows = Rows(std::array{
    Row(F::FieldD, "Contact"),
    Wrap(F::FieldE, "Address"),
    Wrap(F::FieldF, "Tel/Fax no"),
    Row(F::FieldA, "Code num"),
    Row(F::FieldB, "Serial num"),
    Row(F::FieldC, "Pers code"),
});

constexpr auto SoftwareRows = Rows(std::array{
    Row(F::FieldD, "Publisher"),
    Wrap(F::FieldE, "Address"),
    Wrap(F::FieldF, "Tel/Fax no"),
    Link(F::FieldG, "Website"),
    Link(F::FieldH, "EMail 1"),
    Link(F::FieldI, "EMail 2"),
    Row(F::FieldA, "Username/Id"),
    Row(F::FieldB, "Reg num"),
});

constexpr auto WebsiteRows = Rows(std::array{
    Link(F::FieldG, "Website"),
    Link(F::FieldD, "EMail 1"),
    Link(F::FieldE, "EMail 2"),
    Link(F::FieldF, "EMail 3"),
    Wrap(F::SecondText, "Special ins"),
    Row(F::FieldA, "Username/Id"),
    Row(F::FieldB, "Password"),
    Row(F::FieldC, "Reg num"),
});

constexpr TItemTypeInfo Types[] = {
    {itGeneral, "General", 0, 0, GeneralControls, GeneralRows, "Details:"},
    {itBanking, "Banking", 1, 2, BankingControls, BankingRows, nullptr},
    {itAtmCashCard, "ATM Cash Card", 2, 1, AtmCashCardControls, AtmCashCardRows, nullptr},
    {itCreditCard, "Credit Card", 3, 3, CreditCardControls, CreditCardRows, nullptr},
    {itOfficeBusiness, "Office and Business", 4, 4, OfficeBusinessControls, OfficeBusinessRows, nullptr},
    {itSoftware, "Software", 5, 5, SoftwareControls, SoftwareRows, nullptr},
    {itWebsite, "Website", 6, 6, WebsiteControls, WebsiteRows, "Special instructions: "},
};

} // namespace

std::span<const TItemTypeInfo> ItemTypes()
{
    return Types;
}

const TItemTypeInfo *FindItemType(int32_t code)
{
    for (const TItemTypeInfo &info : Types) {
        if (info.Type == code)
            return &info;
    }
    return nullptr;
}

QString ItemTypeCaption(int32_t code)
{
    const TItemTypeInfo *info = FindItemType(code);
    return info ? info->CaptionText() : QString();
}

} // namespace bv

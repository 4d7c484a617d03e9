#pragma once

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/view/controls/doc_view_edit.h"

#include <QWidget>

namespace dv {

// The window of the control showing document; nullptr without one.
inline QWidget *DocumentWindow(TCustomDVData *document)
{
    return document != nullptr ? qobject_cast<QWidget *>(document->GetParentControl()) : nullptr;
}

// The editor control showing document; nullptr when it is not an editor.
inline TCustomDocViewEdit *EditorOf(TCustomDVData *document)
{
    return dynamic_cast<TCustomDocViewEdit *>(DocumentWindow(document));
}

} // namespace dv

#pragma once

#include <functional>

namespace dv {

class TCustomImageList;
class TDVStyle;

// Free notification between style sheets and what they refer to or what refers to them, none of which owns
// the other: a view keeps a pointer to the sheet it shows, a sheet's list levels keep pointers to image lists.
// Whoever goes first tells the others, so that no pointer to freed memory is kept.

// client (a view) is told once, through onFree, when sheet is destroyed. A client has one request at a time: a
// new one replaces the previous, whatever sheet that was for.
void StyleSheetFreeNotification(const TDVStyle &sheet, const void *client, std::function<void()> onFree);
// client no longer wants to hear (it goes, or shows no sheet); nothing when it has no request.
void RemoveStyleSheetFreeNotification(const void *client);

// The sheet's constructor and destructor: a living sheet hears of every image list destroyed; a destroyed one
// tells its clients.
void StyleSheetCreated(TDVStyle &sheet);
void StyleSheetDestroyed(const TDVStyle &sheet);

// An image list's destructor: the list levels of every living sheet that show its images forget it.
void ImageListDestroyed(const TCustomImageList &imageList);

} // namespace dv

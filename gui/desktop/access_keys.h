#pragma once

namespace korvane {

// Qt answers an access key (Alt and the underlined letter; in a message box
// the letter alone as well) by showing the button pressed and clicking it
// only about 100 ms later, so keys typed meanwhile are handled before the
// click, in a state the click then changes. From this call on, every button
// of every window and message box of the application, Qt's own dialogs
// among them, is clicked the moment its access key is handled, as Enter and
// Escape click theirs. Qt's other handling stays: a key several buttons share
// moves the focus between them, a check box or radio button takes the focus
// as it is clicked, and a disabled button does nothing.
//
// The keys typed right after such a key closed a window, which the window
// system had sent on to that window still, go on to the window that takes
// the keyboard over (an open modal window, else the window the closed one
// belonged to), where the user meant them to go; on X11 also when the
// closed window has been destroyed already.
//
// Needs the application object; a second call changes nothing.
void MakeAccessKeysImmediate();

}  // namespace korvane

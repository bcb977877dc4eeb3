#pragma once
// Key helpers of the windows.
//
// A key release acts as the key-up of a widget only when that widget received the
// key's press. An Enter whose press closed a message box, a dialog or a pick list
// sends its release to the control underneath; that release must not act again
// (search again, open the list again).
class QEvent;
class QObject;

namespace ui {

// Return or the keypad's Enter.
bool isEnter(int key);

// Starts following which widgets receive each key's press; once per application.
// Every window and grid calls it, so it runs before the first key arrives.
void trackKeyPresses();

// Whether event is the release of a key whose last press went to receiver
// (auto-repeat releases are none: the key is still held).
bool isKeyUp(const QObject *receiver, const QEvent *event);

} // namespace ui

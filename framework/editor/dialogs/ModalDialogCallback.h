#pragma once

// Told how a modal dialog ended: true for its OK, false for Cancel, Escape
// or the close button. Held by a shared pointer, so that the caller and the
// dialog's window may both keep it.
class ModalDialogCallback
{
public:
    virtual ~ModalDialogCallback() = default;
    virtual void dialogClosed (bool accepted) = 0;
};

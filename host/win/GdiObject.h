/*
 * CGdiObject owns at most one GDI handle and deletes it through the global DeleteObject when it is
 * destroyed. Copying is forbidden so that no two objects delete the same handle; Attach takes
 * ownership of a handle and Detach gives it back to the caller.
 */
#pragma once
// CGdiObject: the C++ object of a GDI handle; it deletes the object it holds.

#include "host/win/WinGdi.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject()
    {
        if (!m_hObject)
            return FALSE;
        BOOL deleted = ::DeleteObject(m_hObject);
        // The handle is cleared even when the delete fails, so a second call returns FALSE and the
        // destructor never deletes it twice.
        m_hObject = nullptr;
        return deleted;
    }
    BOOL Attach(HGDIOBJ object)
    {
        // An object that already holds a handle refuses a second one instead of dropping the
        // first.
        if (m_hObject || !object)
            return FALSE;
        m_hObject = object;
        return TRUE;
    }
    HGDIOBJ Detach()
    {
        HGDIOBJ object = m_hObject;
        m_hObject = nullptr;
        return object;
    }
};

#pragma once
// The About page (template 131): the program's product name from its version block, the
// platform data's version, and the notice on the terms of use (string 107).

#include "host/win/PropertyPage.h"

#include <string>

class About : public CPropertyPage {
public:
    About();

    // The platform data's version, shown beside "Version:".
    void SetVersion(const std::string& version) { version_ = version; }
    BOOL OnInitDialog() override;

private:
    std::string version_;
};

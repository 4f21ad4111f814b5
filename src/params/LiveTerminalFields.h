#pragma once

#include <QString>

namespace mirvak {

// The terminal's working context as the parameters window shows it at this moment: readers
// take the values at the moment of use, so an edit counts at once, saved or not.
class LiveTerminalFields {
public:
    virtual ~LiveTerminalFields() = default;
    virtual QString depot() const = 0;           // "Depo :"
    virtual QString department() const = 0;      // "Departman:"
    virtual QString cashRegister() const = 0;    // "Kasa :"
    virtual QString customerAccount() const = 0; // "Cari Kod:"
};

} // namespace mirvak

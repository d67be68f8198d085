#pragma once
// The about box: the software house that made the program and its services.

#include "platform/Form.h"

#include <QLabel>
#include <QPointer>
#include <array>

class frmAcercaDe : public platform::Form {
public:
    QPointer<QLabel> Image1;
    std::array<QPointer<QLabel>, 3> Label1;   // the three lines of services

protected:
    void build() override;
};

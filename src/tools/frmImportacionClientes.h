#pragma once
// "Importación de listas de socios": appends one customer per filled row of a
// spreadsheet (.xls) to the table Clientes of the local file. Only the name
// comes from the sheet (column A, kept when column B is filled); the other texts
// are "xx", the balances 0 and the customer active. Rows are numbered from 1 on
// every run; the server's customer counter is not touched.

#include "platform/FileLists.h"
#include "platform/Form.h"

#include <QPointer>
#include <QPushButton>
#include <QString>

class frmImportacionClientes : public platform::Form {
public:
    QPointer<platform::DirListBox> dirImportar;
    QPointer<platform::DriveListBox> drvImportar;
    QPointer<platform::FileListBox> filImportar;
    QPointer<QPushButton> cmdImportar;

    // The workbook chosen last; kept after the window closes.
    QString archivo;

    void filImportar_Click();
    void cmdImportar_Click();

protected:
    void build() override;
    void onActivate() override;

private:
    double siguienteIdent = 1;
};

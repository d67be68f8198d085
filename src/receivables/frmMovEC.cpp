/*
 * Builds the window that appends one ledger movement to the local file and runs its save step.
 * build lays out the customer frame, date, amount, currency, concept, kind and notary boxes, using
 * two helpers for right-aligned labels and editable lists. onLoad binds DataMEC to the local file,
 * sets today's date and the first currency, and leaves the kind blank. Command1_Click validates
 * the boxes, asks, binds the file again if that failed at load, and passes every box to
 * IngresarMovimientoEC. It turns debe into 0 for a debit and 1 for a credit.
 */
#include "receivables/frmMovEC.h"

#include "customers/ModClientes.h"
#include "customers/frmListaClientes.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/Listing.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"
#include "receivables/ModMovEC.h"
#include "tools/ModBase.h"

#include <QGroupBox>
#include <QLabel>
#include <QTextCursor>
#include <algorithm>
#include <exception>

using namespace platform;

namespace {

// The label has no object name and is one row high (315), with its text against the right edge so
// it sits next to the box it names.
QLabel* Etiqueta(QWidget* padre, const QString& texto, int x, int y, int ancho)
{
    auto* l = control<QLabel>(padre, QString(), x, y, ancho, 315);
    l->setText(texto);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The list is editable, but typed text is never added as an item (NoInsert), so currentText can
// hold a value that is not in valores.
QComboBox* Lista(QWidget* padre, const QString& nombre, int x, int y, int ancho, const QStringList& valores)
{
    auto* c = control<QComboBox>(padre, nombre, x, y, ancho, 375);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(valores);
    return c;
}

// Keeps a box at most largo characters, as a box with a length limit does.
void Limitar(QPlainTextEdit* caja, int largo)
{
    // Runs after every change, whether typed or pasted. A text longer than largo is cut to its
    // first largo characters, and the cursor goes back to where it was, or to the end if it was
    // past it. Example with largo 250: pasting 10 characters at position 245 gives 255 characters,
    // which are cut to 250 with the cursor at 250. setPlainText fires textChanged again, and that
    // second call returns at once because the text now fits.
    QObject::connect(caja, &QPlainTextEdit::textChanged, caja, [caja, largo] {
        const QString texto = caja->toPlainText();
        if (texto.size() <= largo)
            return;
        QTextCursor cursor = caja->textCursor();
        const int posicion = std::min<int>(cursor.position(), largo);
        caja->setPlainText(texto.left(largo));
        cursor = caja->textCursor();
        cursor.setPosition(posicion);
        caja->setTextCursor(cursor);
    });
}

} // namespace

void frmMovEC::build()
{
    setCaption(QStringLiteral("Movimientos de Cuenta"));
    setBorder(Border::FixedSingle);
    setClientSize(7440, 7200);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    mnuSalir = addSalirMenu(addMenuBar(), *this);

    auto* cliente = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 120, 7200, 1320);
    cliente->setTitle(QStringLiteral("Cliente"));
    Etiqueta(cliente, QStringLiteral("Ident : "), 120, 360, 1080);
    Text1 = control<QLineEdit>(cliente, QStringLiteral("Text1"), 1260, 330, 1200, 375);
    // Disabled, so the customer number comes only from the opener or from "Buscar", never from
    // typing.
    Text1->setEnabled(false);
    Text1->setAlignment(Qt::AlignCenter);
    platform::setBackColor(Text1, colors::kLightYellow);
    Etiqueta(cliente, QStringLiteral("Nombre : "), 120, 840, 1080);
    Text2 = control<QLineEdit>(cliente, QStringLiteral("Text2"), 1260, 810, 4440, 375);
    Text2->setReadOnly(true);
    platform::setBackColor(Text2, colors::kLightYellow);
    Command2 = control<QPushButton>(cliente, QStringLiteral("Command2"), 5880, 780, 1200, 435);
    Command2->setText(QStringLiteral("Buscar"));
    Command2->setAutoDefault(false);
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });

    Etiqueta(client(), QStringLiteral("Fecha : "), 120, 1650, 1200);
    Text3 = control<QLineEdit>(client(), QStringLiteral("Text3"), 1380, 1620, 1560, 375);
    Text3->setAlignment(Qt::AlignCenter);
    Etiqueta(client(), QStringLiteral("Importe : "), 120, 2130, 1200);
    Text4 = control<QLineEdit>(client(), QStringLiteral("Text4"), 1380, 2100, 1560, 375);
    Text4->setAlignment(Qt::AlignCenter);
    Etiqueta(client(), QStringLiteral("Moneda : "), 3240, 2130, 1200);
    // "$" is item 0, which onLoad selects at each opening.
    Combo1 = Lista(client(), QStringLiteral("Combo1"), 4500, 2100, 1200, {QStringLiteral("$"), QStringLiteral("U$S")});

    Etiqueta(client(), QStringLiteral("Concepto : "), 120, 2610, 1200);
    Text5 = control<QPlainTextEdit>(client(), QStringLiteral("Text5"), 1380, 2580, 5940, 1440);
    Limitar(Text5, kLargoConcepto);

    Etiqueta(client(), QStringLiteral("Tipo : "), 120, 4230, 1200);
    Combo2 = Lista(client(), QStringLiteral("Combo2"), 1380, 4200, 2760,
                   {QStringLiteral("CUOTA"), QStringLiteral("VALE"), QStringLiteral("ENTREGA A CUENTA"),
                    QStringLiteral("CREDITO")});
    platform::setForeColor(Combo2, colors::kRed);
    Etiqueta(client(), QStringLiteral("Escribanía : "), 120, 4710, 1200);
    Text6 = control<QLineEdit>(client(), QStringLiteral("Text6"), 1380, 4680, 5940, 375);

    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), 2880, 5400, 1680, 555);
    Command1->setText(QStringLiteral("Guardar"));
    Command1->setAutoDefault(false);
    Command1->setFont(designFont(QStringLiteral("Calibri"), 11.25, Bold));
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });

    DataMEC = control<RecordBar>(client(), QStringLiteral("DataMEC"), 120, 6360, 7200, 360);
    DataMEC->setCaption(QStringLiteral("MovEC"));
}

void frmMovEC::onLoad()
{
    // If the file cannot be bound now, the window still opens and "Guardar" tries the binding
    // again before writing.
    VincularBaseLocal(*DataMEC, MovimientosParaIngresar());
    Text3->setText(Regional::instance().shortDate(currentDate()));
    Combo1->setCurrentIndex(0);
    // Index -1 plus an empty edit text leaves the kind blank, so "Guardar" refuses until a kind is
    // picked or typed.
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
}

void frmMovEC::Command2_Click()
{
    // The tag is set before showModal, so the pick list already has it when it opens.
    form<frmListaClientes>().lugar = QStringLiteral("MovEC");
    form<frmListaClientes>().showModal();
}

void frmMovEC::Command1_Click()
{
    const auto& regional = Regional::instance();
    // Every check must pass: a kind (picked or typed), a customer number that NumeroCliente
    // accepts, an amount that CentavosAGuardar accepts and a date the regional rule parses. The
    // concept, the notary office and the name may be empty.
    const bool valido = !Combo2->currentText().isEmpty() && !Text1->text().isEmpty()
        && NumeroCliente(Text1->text()).has_value() && CentavosAGuardar(Text4->text()).has_value()
        && regional.parseDate(Text3->text()).has_value();
    if (!valido) {
        msgWarning(QStringLiteral("Atención hay errores en los datos"));
        return;
    }
    if (!msgAsk(QStringLiteral("Desea ingresar el movimiento")))
        return;
    // The file may have been out of reach when the window opened.
    if (!DataMEC->isOpen() && !VincularBaseLocal(*DataMEC, MovimientosParaIngresar()))
        return;
    try {
        // The date, amount and concept are passed as typed; the currency and the kind are passed
        // as the lists' current text.
        IngresarMovimientoEC(Text1->text(), Text3->text(), Text4->text(), Text5->toPlainText(), Text6->text(),
                             Combo1->currentText(), debe ? 0 : 1, *DataMEC, Combo2->currentText());
    } catch (const LocalFileError& e) {
        // The local file's own error shows its message, any other standard exception shows what(),
        // and in both cases the window stays open with its boxes.
        msgError(e.message());
        return;
    } catch (const std::exception& e) {
        msgError(QString::fromUtf8(e.what()));
        return;
    }
    msgInfo(QStringLiteral("El movimiento se ingreso con éxito"));
    // The window closes only after a successful append.
    unload();
}

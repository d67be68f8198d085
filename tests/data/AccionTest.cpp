// The action guard: a failure rolls back, closes everything, reports once and
// leaves the program ready for the next action.
#include "data/Accion.h"
#include "data/ModConexion.h"
#include "data/Settings.h"
#include "platform/MessageService.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// For each test the fixture installs a recording message service, so the boxes the guard shows are
// captured and counted. TearDown restores the previous service before the database teardown.
class AccionTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        previous = platform::MessageService::install(mensajes);
    }
    void TearDown() override
    {
        platform::MessageService::install(previous);
        DatabaseTest::TearDown();
    }
    // Checks that the guard left the connection and all seven record-set slots empty.
    void ExpectNothingOpen()
    {
        Conexion& c = conexion();
        EXPECT_FALSE(c.conn);
        for (auto* slot : {&c.rs, &c.aux, &c.aux2, &c.aux3, &c.aux4, &c.aux5, &c.aux6})
            EXPECT_FALSE(*slot);
    }
    std::shared_ptr<platform::RecordingMessageService> mensajes =
        std::make_shared<platform::RecordingMessageService>();
    std::shared_ptr<platform::MessageService> previous;
};

// Needs an open connection. The values go as parameters through the aux slot.
void InsertarCliente(int ident)
{
    AbrirAux("insert into Clientes set Ident = ?, Nombre = ?, Activo = 1", {ident, QStringLiteral("PÉREZ")});
}

TEST_F(AccionTest, AFailureInsideATransactionLeavesNoRowsAndNothingOpen)
{
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        QString enElMensaje;
    };
    const std::vector<Caso> casos = {
        {"scope object, failing statement",
         [] {
             AbrirConexion();
             odbc::Transaction t(Conn());
             InsertarCliente(1);
             // The table NoExiste does not exist, so t.commit() and CerrarConexion are never
             // reached. The test expects the guard to leave Clientes empty and everything closed.
             AbrirAux2("insert into NoExiste set X = ?", {1});
             t.commit();
             CerrarConexion();
         },
         QStringLiteral("NoExiste")},
        {"bare transaction, failing statement",
         [] {
             AbrirConexion();
             Conn().beginTransaction();
             InsertarCliente(2);
             // Text in the numeric Ident makes the update fail after the insert has already run in
             // the open transaction.
             AbrirAux3("update Clientes set Ident = ? where Ident = ?", {QStringLiteral("no es un número"), 2});
             Conn().commit();
             CerrarConexion();
         },
         QStringLiteral("Ident")},
        {"run-time failure in the program's own code",
         [] {
             AbrirConexion();
             Conn().beginTransaction();
             InsertarCliente(3);
             AbrirRs("select * from Clientes");
             // This is not a database error. The guard must catch it as well, and it must also
             // close the record set left open in rs.
             throw std::runtime_error("índice fuera de rango");
         },
         QStringLiteral("índice fuera de rango")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cleared for each case, so the count of exactly one message applies to that case alone.
        mensajes->clear();
        EXPECT_FALSE(EjecutarAccion(c.accion));
        ExpectNothingOpen();
        EXPECT_EQ(db->scalar("select count(*) from Clientes").toInt(), 0);
        ASSERT_EQ(mensajes->records().size(), 1u);
        EXPECT_EQ(mensajes->records()[0].icon, platform::MsgIcon::Critical);
        EXPECT_TRUE(mensajes->records()[0].text.contains(c.enElMensaje)) << mensajes->records()[0].text.toStdString();
    }

    // The next action starts clean and runs.
    mensajes->clear();
    // A failed action must not leave a state that breaks the next one. This one commits its row
    // and shows no box.
    EXPECT_TRUE(EjecutarAccion([] {
        AbrirConexion();
        InsertarCliente(4);
        CerrarConexion();
    }));
    EXPECT_TRUE(mensajes->records().empty());
    EXPECT_EQ(db->scalar("select count(*) from Clientes").toInt(), 1);
}

TEST_F(AccionTest, AFailedConnectionIsReportedWithoutThePassword)
{
    // The server names the user in its refusal; with the password as user name
    // the box would show it unless the guard removes it.
    const QString secreto = QStringLiteral("Cl4ve;sec}reta");
    QString cs = db->connectionString();
    // Puts the secret in both the user and the password fields. Inside braces, "}}" is how a
    // connection string writes one "}", so the driver receives the secret unchanged.
    cs.replace(QRegularExpression("User=\\{[^}]*\\};Password=\\{.*\\};Option"),
               "User={Cl4ve;sec}}reta};Password={Cl4ve;sec}}reta};Option");
    setConnectionStringProvider([cs] { return cs; });
    EXPECT_FALSE(EjecutarAccion([] { AbrirConexion(); }));
    ExpectNothingOpen();
    ASSERT_EQ(mensajes->records().size(), 1u);
    const QString texto = mensajes->records()[0].text;
    EXPECT_FALSE(texto.contains(secreto)) << texto.toStdString();
    // The guard removes only the secret: the server's refusal still reaches the user.
    EXPECT_TRUE(texto.contains("Access denied")) << texto.toStdString();
}

TEST_F(AccionTest, TheConnectionComesFromTheSettingsFileAndARefusedFileIsReported)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("Dravona.conf"));
    data::Settings ajustes = data::defaultSettings();
    ajustes.server = db->settings();
    data::saveSettings(ajustes, archivo);
    data::setSettingsFilePath(archivo);
    setConnectionStringProvider({});   // the program's own path: the settings file

    QString base;
    EXPECT_TRUE(EjecutarAccion([&] {
        AbrirConexion();
        AbrirRs("select database() as Base");
        base = (*conexion().rs)["Base"].toString();
        CerrarConexion();
    }));
    // The name of the open database proves the connection used the server settings written to the
    // file.
    EXPECT_EQ(base, db->name());

    // A file with a password that others may read is refused, and said so.
    QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(EjecutarAccion([] { AbrirConexion(); }));
    ExpectNothingOpen();
    // The path is reset before the assertions, so a failing ASSERT cannot leave it pointing into
    // the temporary folder.
    data::setSettingsFilePath({});
    ASSERT_EQ(mensajes->records().size(), 1u);
    const QString texto = mensajes->records()[0].text;
    EXPECT_TRUE(texto.startsWith("No se pudo leer la configuración")) << texto.toStdString();
    EXPECT_FALSE(texto.contains(ajustes.server.password)) << texto.toStdString();
}

} // namespace

// The web-service login against the loopback stand-in of the service.
#include "UsersFixture.h"

#include "platform/SilentAbort.h"
#include "session/PasswordEncoding.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "tools/login/LoginStandIn.h"
#include "users/LoginService.h"
#include "users/LoginState.h"
#include "users/WebLogin.h"

#include <gtest/gtest.h>

namespace {

// Every test builds its own fixture. It turns the web-service login on, points it at the local
// service's URL and adds the SIFRESIFRELI column. It stores ali's password in encoded form, and
// the UPDATE marks that stored password as encoded. login.prepare() is called only after the
// settings, the column and the user are all in place.
struct WebFixture : UsersFixture {
    LoginStandIn service;
    LoginService login{*FSDM};

    WebFixture()
    {
        // A failed listen is recorded here but does not stop construction, so the tests still run
        // and fail on their own requests.
        EXPECT_TRUE(service.listen());
        setConfig("Login", "Sisteme Giris Web Servis Kullan Aktif", "1");
        setConfig("Login", "Login SOAP URL", service.url());
        run("ALTER TABLE [USER] ADD COLUMN SIFRESIFRELI BIT");
        addUser("ali", EncodePassword("Gizli<&>"));
        run("UPDATE [USER] SET SIFRESIFRELI=1");
        login.prepare();
    }
    // Runs one login and returns the text of its first error dialog, or an empty string when
    // login() returns without a SilentAbort. The dialogs are cleared first so that a message from
    // an earlier attempt cannot be returned. The empty user fields leave the user to come from the
    // session's Windows user name, as UnknownWindowsUserIsRefusedBeforeAnyRequest shows.
    QString attempt()
    {
        s.dialogs.clear();
        try {
            login.login({"", "", "", false});
        } catch (const SilentAbort&) {
            // value(0) gives an empty string when the abort showed no error dialog, so an empty
            // result alone does not prove success; the tests also check loginState().
            return s.dialogs.textsOf(MessageKind::Error).value(0);
        }
        return {};
    }
};

// The account holds the plain password, so a successful login shows that the stored encoded
// password was decoded before sending. "<&>" travels XML-escaped in the body as &lt;&amp;&gt; and
// comes back whole, which checks escaping and decoding together.
TEST(WebLogin, DecodedPasswordGoesToTheServiceAndTheLoginSucceeds)
{
    WebFixture f;
    f.service.addAccount("ali", "Gizli<&>");
    EXPECT_EQ(f.attempt(), "");
    ASSERT_EQ(f.service.requests().size(), 1);
    const LoginServiceRequest& request = f.service.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.contentType, "text/xml");
    EXPECT_EQ(request.user, "ali");
    EXPECT_EQ(request.password, "Gizli<&>") << "escaped in the XML, read back whole";
    EXPECT_EQ(request.appId, "7");
    EXPECT_TRUE(request.body.contains("<sifre>Gizli&lt;&amp;&gt;</sifre>"));
    EXPECT_TRUE(loginState().LoginDone);
    EXPECT_EQ(FSDM->User, "ali");
    EXPECT_TRUE(loginState().WebLoginVerified);
}

// The second attempt in the same fixture is answered without a new request, so the service still
// counts exactly one.
TEST(WebLogin, ServiceIsAskedOncePerProcess)
{
    WebFixture f;
    f.service.addAccount("ali", "Gizli<&>");
    EXPECT_EQ(f.attempt(), "");
    EXPECT_EQ(f.attempt(), "");
    EXPECT_EQ(f.service.requests().size(), 1);
}

// No account is added, so the service refuses. Its description follows "Web Servis Hata : " in the
// message, and neither state flag is set.
TEST(WebLogin, RefusalShowsTheServiceDescription)
{
    WebFixture f;
    EXPECT_EQ(f.attempt(), "Sisteme Giriş Yapılamadı.\r\nWeb Servis Hata : Kullanıcı adı veya şifre hatalı");
    EXPECT_FALSE(loginState().WebLoginVerified);
    EXPECT_FALSE(loginState().LoginDone);
}

// With setFailing the service returns a failure, and the message ends with the service's URL
// instead of a description.
TEST(WebLogin, ServerErrorNamesTheUrl)
{
    WebFixture f;
    f.service.setFailing(true);
    EXPECT_EQ(f.attempt(), "İşlem gerçekleştirilemedi. URL:" + f.service.url());
}

// Only ali exists in USER, so the Windows user mehmet is rejected by name before anything is sent.
TEST(WebLogin, UnknownWindowsUserIsRefusedBeforeAnyRequest)
{
    WebFixture f;
    sessionSettings().WinUserName = "mehmet";
    EXPECT_EQ(f.attempt(), "mehmet Kodlu Kullanıcı Sistemde Tanımlı Değil!");
    EXPECT_TRUE(f.service.requests().isEmpty());
}

// The comma inside the description is kept whole rather than splitting the field. A reply laid out
// differently, here with a space after the colon and no Description, is not taken as a success
// even though it says true.
TEST(WebLogin, ReplyIsReadByPosition)
{
    const WebLoginReply reply = parseWebLoginReply(
        "<r><LoginResult>{\"Success\":false,\"Description\":\"Hesap, kilitli\",\"Object\":null}</LoginResult></r>");
    EXPECT_FALSE(reply.success);
    EXPECT_EQ(reply.description, "Hesap, kilitli");
    EXPECT_FALSE(parseWebLoginReply("<r><LoginResult>{\"Success\": true}</LoginResult></r>").success);
}

}  // namespace

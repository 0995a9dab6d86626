// The two library tables created by one script (the tree's maintenance command), besides the schema
// assurance that keeps the setup database up to date.

#include "data/db/Connection.h"
#include "data/schema/DesktopDatabase.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/TNvrReportDesigner.h"

namespace reporting {

namespace {

// Index options appended after each of the two PRIMARY KEY constraints in serverScript.
const QString kPrimaryKeyOptions = QStringLiteral(
    "WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) "
    "ON [PRIMARY]");

QString serverScript()
{
    return QStringLiteral("CREATE TABLE ZUVAZUZADI..[RT_USERRIGHTS]( [RT_USERRIGHTSID] [int] IDENTITY(1,1) NOT NULL, "
                          "[USERCODE] [varchar](15) NOT NULL, [RIGHTS] [smallint] NOT NULL, [REPORTID] [int] NULL, "
                          "CONSTRAINT [PK_RT_USERRIGHTS] PRIMARY KEY CLUSTERED ( [RT_USERRIGHTSID] ASC ) ")
        + kPrimaryKeyOptions
        + QStringLiteral(
               " ) ON [PRIMARY] "
               "CREATE TABLE ZUVAZUZADI..[RT_REPORTS]( [KULLANICI_ID] [int] NULL, [SOL] [int] NULL, [UST] [int] NULL, "
               "[GENISLIK] [int] NULL, [YUKSEKLIK] [int] NULL, [BASLIK] [nvarchar](50) NULL, [MESAJ] [ntext] NULL, "
               "[SILINDI] [bit] NULL, [RENK] [int] NULL, [GORUNURLUK] [int] NULL, [YENI_MI] [int] NULL, [TARIH] [datetime] NULL, "
               "[FIRMAID] [int] NULL, [STAKIPID] [int] NULL, [REPORTID] [int] IDENTITY(1,1) NOT NULL, [REPORTTYPE] [int] NULL, "
               "[MODULEID] [int] NULL, [TITLE] [nvarchar](100) NULL, [SQL] [ntext] NULL, [GRIDDESIGN] [ntext] NULL, "
               "[FRDESIGN] [ntext] NULL, [PAGEDESIGN] [ntext] NULL, [STYLESNAME] [nvarchar](50) NULL, [DEFAULTFORMAT] [int] NULL, "
               "[PARENTID] [int] NULL, [VIEW1] [ntext] NULL, [VIEW2] [ntext] NULL, [VIEW3] [ntext] NULL, [VIEW4] [ntext] NULL, "
               "[VIEW5] [ntext] NULL, [ORDERNO] [int] NULL, [VIEW1_TITLE] [nvarchar](50) NULL, [VIEW2_TITLE] [nvarchar](50) NULL, "
               "[VIEW3_TITLE] [nvarchar](50) NULL, [VIEW4_TITLE] [nvarchar](50) NULL, [VIEW5_TITLE] [nvarchar](50) NULL, "
               "[PIVOTDESIGN] [ntext] NULL, [PIVOT_VIEW1] [ntext] NULL, [PIVOT_VIEW2] [ntext] NULL, [PIVOT_VIEW3] [ntext] NULL, "
               "[PIVOT_VIEW4] [ntext] NULL, [PIVOT_VIEW5] [ntext] NULL, [GUID] [nvarchar](50) NOT NULL, "
               "[MASTERGUID] [nvarchar](50) NULL, [KEYFIELDS] [nvarchar](50) NULL, "
               "CONSTRAINT [PK_RT_REPORTS] PRIMARY KEY CLUSTERED ( [GUID] ASC ) ")
        + kPrimaryKeyOptions + QStringLiteral(" ) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]");
}

}  // namespace

// Makes sure the library tables exist on the given connection. On the embedded engine the local
// library is attached and its tables are created where missing. On a server the fixed creation
// script runs instead.
void TNvrReportDesigner::DBBakim(db::Connection& Cnn)
{
    // The embedded setup database is a file attached to the connection: its tables are made from
    // the same definitions as the session's.
    if (Cnn.dialect().attachesSetupDatabase()) {
        // The attach comes first so that the kLocalLibrary schema name resolves for the table
        // creation that follows.
        attachReportLibrary(Cnn, kLocalLibrary);
        // Needed here because attachReportLibrary, for the setup database, returns without calling
        // createLibraryTables.
        createLibraryTables(Cnn, kLocalLibrary);
        return;
    }
    // The server branch always sends the full script, whatever connection dialect is not embedded.
    Cnn.execute(serverScript());
}

}  // namespace reporting

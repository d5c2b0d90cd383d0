/*
 * toPositional turns each :name parameter into ? and lists the names in order of occurrence,
 * repeated as often as they appear. Colons inside quotes of any kind, comments, @v:= assignments
 * and :: casts stay as they are, and a doubled quote or a backslash escape does not end a literal.
 */
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

using db::toPositional;

TEST(SqlText, NamedParametersBecomePositionalAndLiteralsStay) {
    struct Case {
        const char* sql;
        const char* text;
        QStringList order;
    };
    const Case cases[] = {
        {"where a =:Xcat and b=:Xcat", "where a =? and b=?", {"Xcat", "Xcat"}},
        {"select ':Xno' , \"x:y\", `c:d` from t where t=:X1",
         "select ':Xno' , \"x:y\", `c:d` from t where t=?",
         {"X1"}},
        {"DATE_FORMAT(f,'%H:%i') = :Xh", "DATE_FORMAT(f,'%H:%i') = ?", {"Xh"}},
        {"select 'it''s :no' , :a -- :comment\n, :b /* :c */",
         "select 'it''s :no' , ? -- :comment\n, ? /* :c */",
         {"a", "b"}},
        {"set @v:=1, x = 'a\\':b' + :p", "set @v:=1, x = 'a\\':b' + ?", {"p"}},
        {"select a from t union select b from u where u=:Xs and t.x::int",
         "select a from t union select b from u where u=? and t.x::int",
         {"Xs"}},
    };
    for (const Case& c : cases) {
        const auto out = toPositional(QString::fromUtf8(c.sql));
        EXPECT_EQ(out.text, QString::fromUtf8(c.text)) << c.sql;
        EXPECT_EQ(out.parameterOrder, c.order) << c.sql;
    }
}

// The cat's lines. Every row is thirteen characters of the kana font,
// padded with full-width spaces; the digit after the last "・" is the face
// the cat makes while the line is typed out.
#include "panel/NekoTalkTable.h"

#include "platform/platform.h"

namespace qm {

namespace {

// Each TalkCategory's Int value, 0 to 14, is used directly as its index into lines, so renumbering
// an enumerator moves its lines to another category.
std::size_t slot(TalkCategory category) { return static_cast<std::size_t>(category); }

}  // namespace

// check-style: data table
NekoTalkTable::NekoTalkTable() {
    // Idle is the only category StatusPanel picks for itself, once a line has stood for 1800
    // draws. The digit after the last "・" becomes lineFields[3], which say hands to the cat's
    // setExpression together with the lives.
    lines[slot(TalkCategory::Idle)] = {
        u"きょうのごはんは　　　　　・かつおぶしが　　　　　　　・いいにゃー　　　　　　　　・3",
        u"はたをたてると　　　　　　・れつはよみやすいけど　　　・そのぶんおそくなるよ　　　・3",
        u"こっちばっかり　　　　　　・みてないで　　　　　　　　・ばんめんをみてね　　　　　・4",
        u"ねこだからってことばのあと・にいつでもにゃーとつける　・わけじゃないんだにゃー　　・2",
        u"ぽかぽかして　　　　　　　・ひなたぼっこ　　　　　　　・したくなってきた　　　　　・2",
        u"あけちゃったばくだんは　　・もうかぞえられないから　　・きをつけてね　　　　　　　・2",
        u"はこをみると　　　　　　　・ついはいりたく　　　　　　・なっちゃうんだ　　　　　　・6",
        u"かりかりと　　　　　　　　・かんづめなら　　　　　　　・どっちもすきだにゃ　　　　・3",
        u"そんなに　　　　　　　　　・みつめられると　　　　　　・てれるにゃー　　　　　　　・7",
        u"ねこはいちにちに　　　　　・じゅうよじかんも　　　　　・ねるんだって　　　　　　　・2",
    };
    // Rows of nothing but full-width spaces are still typed out, one character per two draws, so a
    // short line takes as long to finish as a long one.
    lines[slot(TalkCategory::PlayStart)] = {
        u"よろしくにゃ！　　　　　　・いっしょに　　　　　　　　・がんばろうね　　　　　　　・4",
        u"さあ　　　　　　　　　　　・はじめるよー！　　　　　　・　　　　　　　　　　　　　・4",
        u"じゅんびはいい？　　　　　・いくにゃー！　　　　　　　・　　　　　　　　　　　　　・4",
        u"きょうも　　　　　　　　　・ばくだんを　　　　　　　　・かたづけよう！　　　　　　・4",
        u"こんにちは！　　　　　　　・きあいいれて　　　　　　　・いこうね　　　　　　　　　・4",
        u"まってたよ　　　　　　　　・ゆっくりでいいから　　　　・おちついてね　　　　　　　・2",
        u"がんばって！　　　　　　　・おうえんしてるよ　　　　　・　　　　　　　　　　　　　・4",
        u"よーし　　　　　　　　　　・きょうはどこまで　　　　　・いけるかにゃ？　　　　　　・4",
        u"すたーと！　　　　　　　　・まけないでね！　　　　　　・　　　　　　　　　　　　　・4",
        u"きてくれて　　　　　　　　・うれしいにゃ　　　　　　　・たのしもうね　　　　　　　・2",
    };
    // Within this table, faces 8 and 9 appear only here, so only an explosion puts those
    // expressions on the cat.
    lines[slot(TalkCategory::Explosion)] = {
        u"うっ　　　　　　　　　　　・もっとちゅういぶかくね　　・　　　　　　　　　　　　　・9",
        u"いたっ！　　　　　　　　　・すうじをよく　　　　　　　・よんでね　　　　　　　　　・8",
        u"ぎゃっ　　　　　　　　　　・ばんめんを　　　　　　　　・ちゃんとみて！　　　　　　・9",
        u"あちっ！　　　　　　　　　・あせらないで　　　　　　　・かずをかぞえよう　　　　　・8",
        u"ふにゃっ　　　　　　　　　・いまのは　　　　　　　　　・よめたはずだよ　　　　　　・9",
        u"うぎゃー！　　　　　　　　・ちゃんとすうじを　　　　　・みてってば　　　　　　　　・9",
        u"いてて　　　　　　　　　　・おちついて　　　　　　　　・まわりをみてね　　　　　　・8",
        u"にゃっ！？　　　　　　　　・どこをみてるの　　　　　　・ばんめんだよ！　　　　　　・8",
        u"ぐえっ　　　　　　　　　　・すうじは　　　　　　　　　・うそつかないよ　　　　　　・8",
        u"ひゃっ　　　　　　　　　　・もういちど　　　　　　　　・すうじをたしかめて　　　　・8",
    };
    // With three lines, getLine draws an index from 0 to 2.
    lines[slot(TalkCategory::Invalid)] = {
        u"はたが　　　　　　　　　　・あまってたよ　　　　　　　・もったいない　　　　　　　・3",
        u"きいろくひかる　　　　　　・れつにはもう　　　　　　　・はたはいらないよ　　　　　・3",
        u"はたの　　　　　　　　　　・たてすぎだにゃ　　　　　　・むだづかいだよ　　　　　　・3",
    };
    // FastForward has eight lines, so it picks an index from 0 to 7.
    lines[slot(TalkCategory::FastForward)] = {
        u"そんなに　　　　　　　　　・いそがないで　　　　　　　・じこるよ　　　　　　　　　・3",
        u"はやおくりは　　　　　　　・ほどほどにね　　　　　　　・　　　　　　　　　　　　　・3",
        u"せいてはことを　　　　　　・しそんじるにゃ　　　　　　・　　　　　　　　　　　　　・7",
        u"あわてると　　　　　　　　・じこのもとだよ　　　　　　・　　　　　　　　　　　　　・3",
        u"はやいのもいいけど　　　　・けがしないでね　　　　　　・　　　　　　　　　　　　　・2",
        u"びゅーんって　　　　　　　・いっちゃうと　　　　　　　・あぶないよ　　　　　　　　・6",
        u"いそぐきもちは　　　　　　・わかるけど　　　　　　　　・ちゅういしてね　　　　　　・7",
        u"ゆっくりいこう　　　　　　・ねこはいそがない　　　　　・いきものだよ　　　　　　　・2",
    };
    // StaffRollStart holds two lines, and both end in face 7.
    lines[slot(TalkCategory::StaffRollStart)] = {
        u"ごーるおめでとう！　　　　・このげーむを　　　　　　　・つくったひとたちだよ　　　・7",
        u"おつかれさま！　　　　　　・ここからは　　　　　　　　・すたっふのしょうかい　　　・7",
    };
    lines[slot(TalkCategory::ExtraStart)] = {
        u"ごーるした？　　　　　　　・ふふ　　　　　　　　　　　・ほんばんはここからだよ　　・7",
        u"あまいにゃ　　　　　　　　・ここからが　　　　　　　　・ほんとうのしれんだよ　　　・2",
        u"まだおわりじゃ　　　　　　・ないよー　　　　　　　　　・がんばってね　　　　　　　・2",
        u"ムギのすけって　　　　　　・ひとがここで　　　　　　　・ないてたよ　　　　　　　　・3",
        u"このさきは　　　　　　　　・ムギのすけでも　　　　　　・むずかしいんだ　　　　　　・2",
        u"ここからが　　　　　　　　・ほんとうの　　　　　　　　・しょうぶだにゃ　　　　　　・7",
        u"さあ　　　　　　　　　　　・ほんきをみせて！　　　　　・　　　　　　　　　　　　　・4",
        u"ごーるのさきにも　　　　　・みちはつづくよ　　　　　　・　　　　　　　　　　　　　・2",
    };
    // MuzuiEnd is the only category whose lines use face 0 for their first two entries; the rest
    // mix 4 and 7.
    lines[slot(TalkCategory::MuzuiEnd)] = {
        u"あそんでくれて　　　　　　・ありがとう　　　　　　　　・　　　　　　　　　　　　　・0",
        u"おつかれさま　　　　　　　・たのしかったよ　　　　　　・　　　　　　　　　　　　　・0",
        u"つぎは　　　　　　　　　　・むずかしいのに　　　　　　・ちょうせんしてみて　　　　・4",
        u"ありがとにゃ　　　　　　　・つぎはもっと　　　　　　　・むずかしいほうでね　　　　・7",
        u"まだまだ　　　　　　　　　・うえがあるよ　　　　　　　・やってみる？　　　　　　　・4",
        u"おつかれ！　　　　　　　　・こんどは　　　　　　　　　・むりをえらんでみてね　　　・7",
    };
    lines[slot(TalkCategory::ExtraClear)] = {
        u"すごいにゃ！　　　　　　　・ほんとうに　　　　　　　　・くりあしちゃった　　　　　・6",
        u"やるじゃん　　　　　　　　・ちょっとだけ　　　　　　　・みなおしたよ　　　　　　　・7",
        u"おみごと！　　　　　　　　・ねこもびっくり　　　　　　・　　　　　　　　　　　　　・6",
        u"くりあおめでとう　　　　　・でも　　　　　　　　　　　・まぐれじゃないよね？　　　・0",
        u"すごいすごい！　　　　　　・てんさいかも　　　　　　　・　　　　　　　　　　　　　・4",
        u"なんいどをえらぶとき　　　・したをろっかい　　　　　　・おすとどうなるかな？　　　・2",
        u"かんぺきだね！　　　　　　・もうおしえることは　　　　・ないにゃ　　　　　　　　　・4",
    };
    // Face 1 is used only in this category's first two lines.
    lines[slot(TalkCategory::ExtraFail)] = {
        u"おしかったよ　なれれば　　・いける　　　　　　　　　　・　　　　　　　　　　　はず・1",
        u"ざんねん　　　　　　　　　・でも　　　　　　　　　　　・いいせんいってたよ　　　　・1",
        u"だいじょうぶ　　　　　　　・つぎはきっと　　　　　　　・いけるよ　　　　　　　　　・2",
        u"どんまい！　　　　　　　　・もういっかい　　　　　　　・やってみよう　　　　　　　・7",
        u"ムギのすけも　　　　　　　・さいしょは　　　　　　　　・ぜんぜんだめだったよ　　　・3",
        u"くやしいね　　　　　　　　・でもそのぶん　　　　　　　・うまくなってるよ　　　　　・2",
        u"ひゃくにじゅうびょう　　　・たえきれば　　　　　　　　・くりあなんだよ　　　　　　・0",
        u"ここでまけたら　　　　　　・ムギのすけに　　　　　　　・わらわれちゃうよ　　　　　・2",
    };
    // Progress has a single line, so the draw has only index 0 to pick from. Its second and third
    // rows are blank and type out as spaces.
    lines[slot(TalkCategory::Progress)] = {
        u"ちょうしはどう？　　　　　・　　　　　　　　　　　　　・　　　　　　　　　　　　　・2",
    };
    lines[slot(TalkCategory::YabaiStart)] = {
        u"やばいをえらぶ　　　　　　・なんて　　　　　　　　　　・ほんきだね　　　　　　　　・7",
        u"ほんとうに　　　　　　　　・やるの？　　　　　　　　　・しらないよー　　　　　　　・3",
        u"ここからさきは　　　　　　・ねこも　　　　　　　　　　・みたことないよ　　　　　　・3",
        u"ゆうきあるね　　　　　　　・おうえんするよ　　　　　　・　　　　　　　　　　　　　・2",
        u"やばいって　　　　　　　　・かいてあったでしょ　　　　・がんばってね　　　　　　　・2",
    };
    lines[slot(TalkCategory::GoalReached)] = {
        u"ふう　　　　　　　　　　　・ごーるについた　　　　　　・ひとあんしんだね　　　　　・2",
        u"ごーる！　　　　　　　　　・ほっとしたにゃ　　　　　　・　　　　　　　　　　　　　・0",
        u"やっとごーる　　　　　　　・ひといきつこう　　　　　　・　　　　　　　　　　　　　・0",
        u"ついたー！　　　　　　　　・よかったにゃー　　　　　　・　　　　　　　　　　　　　・4",
    };
    lines[slot(TalkCategory::YabaiClear)] = {
        u"うそでしょ　　　　　　　　・やばいを　　　　　　　　　・くりあするなんて　　　　　・3",
        u"しんじられない　　　　　　・きみはなにもの？　　　　　・　　　　　　　　　　　　　・6",
        u"すごすぎる！　　　　　　　・ねこもおどろき　　　　　　・だよ　　　　　　　　　　　・4",
        u"でんせつの　　　　　　　　・はじまりだにゃ　　　　　　・　　　　　　　　　　　　　・7",
        u"ほんとうに　　　　　　　　・にんげんなの？　　　　　　・　　　　　　　　　　　　　・6",
    };
    // YabaiFail is the last filled slot (14). Slots 15 to 19 stay as empty vectors, so getLine
    // throws for them.
    lines[slot(TalkCategory::YabaiFail)] = {
        u"やっぱり　　　　　　　　　・やばかったね　　　　　　　・もういっかい！　　　　　　・3",
        u"ふふん　　　　　　　　　　・まだまだだにゃ　　　　　　・つぎいこう　　　　　　　　・7",
        u"むりもないよ　　　　　　　・でももういっかい　　　　　・どう？　　　　　　　　　　・2",
        u"にゃはは　　　　　　　　　・くやしかったら　　　　　　・もういっかいだよ　　　　　・7",
    };
}

// Takes the category as its Int, so a value cast in from outside the enum is checked like any
// other. Example: 17 is in the table but its vector is empty, so n is 0 and it throws; 25 fails
// inTable, n is 0 and it throws the same GameError.
std::u16string NekoTalkTable::getLine(TalkCategory talkCategory) {
    const auto category = static_cast<Int>(talkCategory);
    const bool inTable = category >= 0 && category < SlotCount;
    // Outside the table, n is set to 0 before lines is ever indexed, so a bad category never
    // reaches the array.
    const Int n = inTable ? static_cast<Int>(lines[static_cast<std::size_t>(category)].size()) : 0;
    if (n == 0) {
        throw GameError(2748, "no talk line in category " + std::to_string(category));
    }
    // The upper bound n - 1 keeps index inside the vector. For Idle, n = 10 and the index falls in
    // 0 to 9.
    const Int index = platform::_rnd(0, n - 1);
    // Returns the string by value; the table itself is never changed after construction.
    return lines[static_cast<std::size_t>(category)][static_cast<std::size_t>(index)];
}

}  // namespace qm

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Model</name>
    <message>
        <source>データロードエラー</source>
        <translation>Deck load error</translation>
    </message>
    <message>
        <source>ファイルを開けませんでした</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>２つ目のＴＣＧ名設定</source>
        <translation>The deck names a second game.</translation>
    </message>
    <message>
        <source>ＴＣＧが違います</source>
        <translation>The deck is for another game.</translation>
    </message>
    <message>
        <source>領域名が違う</source>
        <translation>The deck names a layer this game does not have.</translation>
    </message>
    <message>
        <source>指定されたパスが見つかりません</source>
        <translation>The folder of game definitions was not found.</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write %1</translation>
    </message>
</context>
<context>
    <name>TDeckCommands</name>
    <message>
        <source>カードが見つかりません</source>
        <translation>no such card</translation>
    </message>
    <message>
        <source>領域が見つかりません</source>
        <translation>no such layer</translation>
    </message>
    <message>
        <source>上限のため %1 枚のうち %2 枚だけ追加しました</source>
        <translation>only %2 of %1 copies added: the limit is reached</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>次の行は使えませんでした。</source>
        <translation>These lines could not be used:</translation>
    </message>
    <message>
        <source>%1 行目「%2」: %3</source>
        <translation>Line %1 &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>ほか %1 行</source>
        <translation>and %1 more lines</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 が見つかりません。最近のデッキから外しました。</source>
        <translation>%1 was not found. It was removed from the recent decks.</translation>
    </message>
    <message>
        <source>デッキの読み込み</source>
        <translation>Opening the deck</translation>
    </message>
    <message>
        <source>デッキを開く</source>
        <translation>Open deck</translation>
    </message>
    <message>
        <source>このファイルは「%1」のデッキです。「%1」に切り替えて開きますか？</source>
        <translation>This file is a deck of “%1”. Switch to “%1” and open it there?</translation>
    </message>
    <message>
        <source>デッキファイルのとおりには読み込めなかったカードがあります。</source>
        <translation>Some cards could not be opened as the deck file has them.</translation>
    </message>
    <message>
        <source>%1: ファイルに %2 枚、読み込んだのは %3 枚（上限のため）</source>
        <translation>%1: %2 in the file, %3 kept (a limit)</translation>
    </message>
    <message>
        <source>%1: カードリストにないカード、ファイルに %2 枚、読み込んだのは %3 枚</source>
        <translation>%1: not in the card list, %2 in the file, %3 kept</translation>
    </message>
    <message>
        <source>ほか %1 種類</source>
        <translation>and %1 more cards</translation>
    </message>
    <message>
        <source>同じ名前のカードが %1 枚あり、最初のカードを使いました</source>
        <translation>%1 cards have this name: the first was taken</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>テキストファイル (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>デッキデータを開く</source>
        <translation>Open deck</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>デッキの保存をしていません</source>
        <translation>The deck has not been saved. Close anyway?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>破棄</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TDeckExporter</name>
    <message>
        <source>デッキファイル %1 を読めません。</source>
        <translation>Cannot read the deck file %1.</translation>
    </message>
    <message>
        <source>「%1」のゲーム定義が %2 にありません。</source>
        <translation>There is no game definition of &quot;%1&quot; in %2.</translation>
    </message>
    <message>
        <source>ゲーム定義 %1 を読めません。</source>
        <translation>Cannot load the game definition %1.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>デッキに領域 %1 はありません。</source>
        <translation>The deck has no layer %1.</translation>
    </message>
    <message>
        <source>デッキが大きすぎて画像にできません。</source>
        <translation>The deck is too large for a picture.</translation>
    </message>
</context>
<context>
    <name>TDeckImage</name>
    <message>
        <source>%1 ・ %2 枚</source>
        <translation>%1 · %2 cards</translation>
    </message>
    <message>
        <source>%1  %2 枚</source>
        <translation>%1  %2 cards</translation>
    </message>
    <message>
        <source>新しいデッキ</source>
        <translation>New deck</translation>
    </message>
</context>
<context>
    <name>TDeckPrint</name>
    <message>
        <source>枚数</source>
        <translation>Copies</translation>
    </message>
    <message>
        <source>%1  %2 枚</source>
        <translation>%1  %2 cards</translation>
    </message>
    <message>
        <source>合計  %1 枚</source>
        <translation>Total  %1 cards</translation>
    </message>
    <message>
        <source>デッキのカードが多すぎて印刷できません (%1 枚まで)。</source>
        <translation>The deck holds too many cards to print (%1 at most).</translation>
    </message>
    <message>
        <source>カードが用紙に収まりません。</source>
        <translation>The cards do not fit on the paper.</translation>
    </message>
    <message>
        <source>デッキにカードがありません。</source>
        <translation>The deck holds no cards.</translation>
    </message>
    <message>
        <source>印刷を始められません。</source>
        <translation>Cannot start printing.</translation>
    </message>
</context>
<context>
    <name>TDeckRecovery</name>
    <message>
        <source>%1
デッキの作業内容を守るためのファイルです。書き込めるようになるまで、保存していない変更は異常終了で失われます。</source>
        <translation>%1
This file keeps the deck being built safe. Until it can be written, unsaved changes are lost if the program ends abnormally.</translation>
    </message>
    <message>
        <source>新しいデッキ</source>
        <translation>New deck</translation>
    </message>
    <message>
        <source>前回、保存していないデッキを残したまま終了しました。

ゲーム: %1
デッキ: %2
時刻: %3

このデッキを復元しますか？</source>
        <translation>The program ended last time with a deck that was not saved.

Game: %1
Deck: %2
Time: %3

Restore this deck?</translation>
    </message>
    <message>
        <source>デッキの復元</source>
        <translation>Restore deck</translation>
    </message>
</context>
<context>
    <name>TFontChooser</name>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>色(&amp;C)...</source>
        <translation>&amp;Colour...</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TOddsView</name>
    <message>
        <source>カードごと</source>
        <translation>By card</translation>
    </message>
    <message>
        <source>項目の値ごと</source>
        <translation>By value</translation>
    </message>
    <message>
        <source>手札</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>枚以上</source>
        <translation>At least</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>初手</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>ターン</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>%1 ターン</source>
        <translation>Turn %1</translation>
    </message>
</context>
<context>
    <name>TPicturePane</name>
    <message>
        <source>画像なし</source>
        <translation>No picture</translation>
    </message>
</context>
<context>
    <name>TPluginGUI</name>
    <message>
        <source>このファイルは「%1」のデッキです。</source>
        <translation>This file is a deck of “%1”.</translation>
    </message>
</context>
<context>
    <name>TQueryBar</name>
    <message>
        <source>カードを絞り込む語句</source>
        <translation>Words to filter the cards by</translation>
    </message>
    <message>
        <source>絞り込み 例: %1</source>
        <translation>Filter, e.g. %1</translation>
    </message>
    <message>
        <source>「%1」という項目はありません</source>
        <translation>there is no field “%1”</translation>
    </message>
    <message>
        <source>「%1」というデッキ領域はありません</source>
        <translation>there is no deck layer “%1”</translation>
    </message>
    <message>
        <source>「%1」の前に項目名がありません</source>
        <translation>no field name before “%1”</translation>
    </message>
    <message>
        <source>「%1」の後に値がありません</source>
        <translation>no value after “%1”</translation>
    </message>
    <message>
        <source>「%1」は整数ではありません</source>
        <translation>“%1” is not a whole number</translation>
    </message>
    <message>
        <source>引用符が閉じていません</source>
        <translation>the quote is not closed</translation>
    </message>
    <message>
        <source>「(」が閉じていません</source>
        <translation>“(” is not closed</translation>
    </message>
    <message>
        <source>「)」に対応する「(」がありません</source>
        <translation>“)” has no “(”</translation>
    </message>
    <message>
        <source>括弧の中が空です</source>
        <translation>nothing between the parentheses</translation>
    </message>
    <message>
        <source>OR の前後に条件がありません</source>
        <translation>OR needs a term on both sides</translation>
    </message>
    <message>
        <source>「-」の後に条件がありません</source>
        <translation>nothing to negate after “-”</translation>
    </message>
    <message>
        <source>括弧と否定の入れ子が深すぎます</source>
        <translation>parentheses and negations nested too deep</translation>
    </message>
    <message>
        <source>%1 文字目: %2</source>
        <translation>At character %1: %2</translation>
    </message>
</context>
<context>
    <name>TShareCommands</name>
    <message>
        <source>プロキシを PDF に書き出す</source>
        <translation>Write proxies as PDF</translation>
    </message>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>デッキ</source>
        <translation>Deck</translation>
    </message>
    <message>
        <source>1 ページ目にデッキシートを印刷する</source>
        <translation>Print the deck sheet on the first page</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>1 ページ目にデッキシートを付ける</source>
        <translation>Deck sheet on the first page</translation>
    </message>
    <message>
        <source>用紙</source>
        <translation>Paper</translation>
    </message>
</context>
<context>
    <name>TStatsPanel</name>
    <message>
        <source>デッキ全体</source>
        <translation>Whole deck</translation>
    </message>
    <message>
        <source>表示中の領域</source>
        <translation>Shown layer</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 枚</source>
        <translation>Copies: %1</translation>
    </message>
    <message>
        <source>&#x3000;平均 %1</source>
        <translation>, average %1</translation>
    </message>
    <message>
        <source>グラフ</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>確率</source>
        <translation>Odds</translation>
    </message>
    <message>
        <source>%1の合計</source>
        <translation>%1 together</translation>
    </message>
    <message>
        <source>と</source>
        <translation> and </translation>
    </message>
    <message>
        <source>%1: %2 枚 (上限 %3, %4)</source>
        <translation>%1: %2 cards (at most %3, %4)</translation>
    </message>
    <message>
        <source>%1: %2 枚 (%3 枚以上)</source>
        <translation>%1: %2 cards (at least %3)</translation>
    </message>
    <message>
        <source>%1: %2 枚 (ちょうど %3 枚)</source>
        <translation>%1: %2 cards (exactly %3)</translation>
    </message>
</context>
<context>
    <name>TfmConfig</name>
    <message>
        <source>設定ダイアログ</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>カードリスト</source>
        <translation>Card list</translation>
    </message>
    <message>
        <source>デッキリスト</source>
        <translation>Deck list</translation>
    </message>
    <message>
        <source>カードテキスト</source>
        <translation>Card text</translation>
    </message>
    <message>
        <source>デッキ追加時にインデックスを移動する</source>
        <translation>Move the selection when adding a card to the deck</translation>
    </message>
    <message>
        <source>マウスを載せた時、簡易ヘルプを表示しない</source>
        <translation>No short help when the pointer rests on a control</translation>
    </message>
    <message>
        <source>未保存時に確認ダイアログの表示</source>
        <translation>Ask before unsaved deck changes are lost</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>言語の変更は次回の起動から有効になります。</source>
        <translation>A new language applies the next time the program starts.</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>配布元&#x3000;：&#x3000;&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</source>
        <translation>Home page: &lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>バージョン %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>終了時に開いていたデッキを次の起動で開く</source>
        <translation>Open the deck that was open at the end again at the next start</translation>
    </message>
    <message>
        <source>数字を数として並べる</source>
        <translation>Sort digits as numbers</translation>
    </message>
    <message>
        <source>カードリストの並べ替えで 1, 2, 10 の順にします（オフでは 1, 10, 2）</source>
        <translation>The card list sorts 1, 2, 10 (off: 1, 10, 2)</translation>
    </message>
</context>
<context>
    <name>TfmDeckPicture</name>
    <message>
        <source>デッキ画像</source>
        <translation>Deck picture</translation>
    </message>
    <message>
        <source>PNG で保存...</source>
        <translation>Save as PNG...</translation>
    </message>
    <message>
        <source>画像をコピー</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>デッキ画像を PNG ファイルに保存します (Ctrl+S)</source>
        <translation>Saves the deck picture as a PNG file (Ctrl+S)</translation>
    </message>
    <message>
        <source>デッキ画像をクリップボードにコピーします (Ctrl+C)</source>
        <translation>Copies the deck picture to the clipboard (Ctrl+C)</translation>
    </message>
    <message>
        <source>領域</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>カードの幅</source>
        <translation>Card width</translation>
    </message>
    <message>
        <source>すべての領域</source>
        <translation>All layers</translation>
    </message>
    <message>
        <source>デッキが大きすぎて画像にできません。</source>
        <translation>The deck is too large for a picture.</translation>
    </message>
    <message>
        <source>%1 × %2 ピクセル</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>デッキ画像を保存</source>
        <translation>Save deck picture</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
</context>
<context>
    <name>TfmMain</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>新しいデッキ</source>
        <translation>New deck</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>デッキを開く</source>
        <translation>Open deck</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>デッキを保存</source>
        <translation>Save deck</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>デッキをクリップボードにコピー</source>
        <translation>Copy deck to the clipboard</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>カードを検索</source>
        <translation>Search cards</translation>
    </message>
    <message>
        <source>Plugin</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>プラグイン（ゲーム）の切り替え</source>
        <translation>Switch game</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>クリックでカード画像を表示</source>
        <translation>Show card pictures on click</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>デッキの統計</source>
        <translation>Deck statistics</translation>
    </message>
    <message>
        <source>Result : %1 cards</source>
        <translation>Result : %1 cards</translation>
    </message>
    <message>
        <source>変更あり</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>アプリケーションを終了します (Alt+F4)</source>
        <translation>Quit the program (Alt+F4)</translation>
    </message>
    <message>
        <source>デッキデータを初期化します(Ctrl+N)</source>
        <translation>Start a new deck (Ctrl+N)</translation>
    </message>
    <message>
        <source>デッキデータを保存します(Ctrl+S)</source>
        <translation>Save the deck (Ctrl+S)</translation>
    </message>
    <message>
        <source>検索ダイアログを開きます(Ctrl+F)</source>
        <translation>Open the search window (Ctrl+F)</translation>
    </message>
    <message>
        <source>設定ダイアログを開きます</source>
        <translation>Open the settings</translation>
    </message>
    <message>
        <source>プラグインを切り替えます</source>
        <translation>Switch to another game</translation>
    </message>
    <message>
        <source>デッキデータをクリップボードにコピーします(Ctrl+C)</source>
        <translation>Copy the deck to the clipboard (Ctrl+C)</translation>
    </message>
    <message>
        <source>選択データを１枚追加します(Enterまたはダブルクリック)</source>
        <translation>Add a copy of the selected card (Enter or double-click)</translation>
    </message>
    <message>
        <source>選択データを１枚減らします(Enterまたはダブルクリック)</source>
        <translation>Remove a copy of the selected card (Enter or double-click)</translation>
    </message>
    <message>
        <source>デッキ領域を変更します(タブを選択)</source>
        <translation>Switch the deck layer (pick a tab)</translation>
    </message>
    <message>
        <source>選択しているデータのテキストを表示</source>
        <translation>Text of the selected card</translation>
    </message>
    <message>
        <source>選択しているデータの画像を表示</source>
        <translation>Picture of the selected card</translation>
    </message>
    <message>
        <source>デッキの変更を元に戻します(Ctrl+Z)</source>
        <translation>Undo the last deck change (Ctrl+Z)</translation>
    </message>
    <message>
        <source>元に戻した変更をやり直します(Ctrl+Shift+Z)</source>
        <translation>Redo the undone change (Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>デッキの統計を表示します(Ctrl+T)</source>
        <translation>Show the deck statistics (Ctrl+T)</translation>
    </message>
    <message>
        <source>デッキデータを読み込みます(Ctrl+O)</source>
        <translation>Open a deck (Ctrl+O)</translation>
    </message>
    <message>
        <source>「%1」が見つからないため、デッキを復元できません。復元用のファイルは %2 に残します。</source>
        <translation>“%1” was not found, so the deck cannot be restored. Its recovery file stays in %2.</translation>
    </message>
    <message>
        <source>Picture pane</source>
        <translation>Picture pane</translation>
    </message>
    <message>
        <source>カードテキストの横にカード画像を表示</source>
        <translation>Show the card picture beside the card text</translation>
    </message>
    <message>
        <source>カードテキストの横にカード画像を表示します(Ctrl+Shift+I)</source>
        <translation>Show or hide the card picture beside the card text (Ctrl+Shift+I)</translation>
    </message>
    <message>
        <source>All cards</source>
        <translation>All cards</translation>
    </message>
    <message>
        <source>絞り込みと検索を解除してすべてのカードを表示</source>
        <translation>Clear the filter and the search and show every card</translation>
    </message>
    <message>
        <source>語句や「項目:値」「項目&gt;=数」でカードを絞り込みます(Ctrl+K)</source>
        <translation>Filter the cards by words, FIELD:VALUE or FIELD&gt;=NUMBER (Ctrl+K)</translation>
    </message>
    <message>
        <source>絞り込みと検索を解除してすべてのカードを表示します(Ctrl+Shift+K)</source>
        <translation>Clear the filter and the search and show every card (Ctrl+Shift+K)</translation>
    </message>
    <message>
        <source>Sample hand</source>
        <translation>Sample hand</translation>
    </message>
    <message>
        <source>サンプルハンドを引く</source>
        <translation>Draw a sample hand</translation>
    </message>
    <message>
        <source>デッキ条件: OK</source>
        <translation>Deck rules: OK</translation>
    </message>
    <message>
        <source>デッキ条件: %1 件違反</source>
        <translation>Deck rules: %1 broken</translation>
    </message>
    <message>
        <source>デッキの領域を切り混ぜてサンプルハンドを引きます(Ctrl+H)</source>
        <translation>Shuffle a deck layer and draw a sample hand (Ctrl+H)</translation>
    </message>
    <message>
        <source>Deck picture</source>
        <translation>Deck picture</translation>
    </message>
    <message>
        <source>デッキを画像にする</source>
        <translation>Make a picture of the deck</translation>
    </message>
    <message>
        <source>Proxies PDF</source>
        <translation>Proxies PDF</translation>
    </message>
    <message>
        <source>プロキシを PDF に書き出す</source>
        <translation>Write proxies as PDF</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>プロキシを印刷</source>
        <translation>Print proxies</translation>
    </message>
    <message>
        <source>デッキを1枚の画像にして保存・コピーします(Ctrl+E)</source>
        <translation>Makes the deck one picture to save or copy (Ctrl+E)</translation>
    </message>
    <message>
        <source>デッキのカードを実寸のプロキシとして PDF に書き出します(Ctrl+Shift+P)</source>
        <translation>Writes the deck&apos;s cards as proxies at their real size to a PDF file (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <source>プロキシをプリンタで印刷します(Ctrl+P)</source>
        <translation>Prints the proxies on a printer (Ctrl+P)</translation>
    </message>
</context>
<context>
    <name>TfmPlugin</name>
    <message>
        <source>プラグイン切り替え</source>
        <translation>Switch game</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfmSampleHand</name>
    <message>
        <source>サンプルハンド</source>
        <translation>Sample hand</translation>
    </message>
    <message>
        <source>もう一度</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>1枚引く</source>
        <translation>Draw one</translation>
    </message>
    <message>
        <source>山札を切り直して手札を配り直します (R)</source>
        <translation>Shuffle again and deal a new hand (R)</translation>
    </message>
    <message>
        <source>山札の上から1枚引きます (D)</source>
        <translation>Draw the top card of the deck (D)</translation>
    </message>
    <message>
        <source>領域</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>手札</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>山札 残り %1 枚</source>
        <translation>%1 cards left in the deck</translation>
    </message>
</context>
<context>
    <name>TfmSearch</name>
    <message>
        <source>検索ウインドウ</source>
        <translation>Search window</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>

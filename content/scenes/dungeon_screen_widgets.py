"""The dungeon screen controller's widgets for the dungeon's first scene: `screen_controller()`
returns the kept screens object (a canvas of 1920 x 1080 units carrying `jiemian_kongzhi`) with
every widget slot `gezi` 0 to 72, the card text templates `yuzhiti`, the 74 text slots `text_ui`
and the ten bars `xuetiao`, laid out so that a player can use them with the mouse:

- screens (children of slot 8): 0 backdrop, 1 main menu (the tab root, slot 0: tab 0 with the
  title, the coins and the menu buttons; tab 7 the hero view with its start button; tab 8 the
  level list with its cells and the level panel), 2 loading, 3 battle (bars, pause button, room
  task, counters and the overlay root), 4 pause, 5 settings (languages, volumes, save), 6 defeat
  with both revives, 7 victory with its reward, 8 boss banner, 9 the last child;
- overlays (children of slot 9): 1 battle controls (attack, capture, roll, map, joystick and its
  arrows), 2 reward choice (cards 15 to 17 and the reroll), 3 mutation offer, 4 mutation list,
  5 map, 6 task result (cards 70 and 71 and the reroll).

Slots that no built operation reads hold empty placeholders under a hidden holder, as do the
text slots that no widget shows. The texts come from the translation table (text slots) except
the title and the language names. Buttons call the controller's named operations; a revive
button also resumes play, and the pause's resume button shows the battle screen again."""

SCREENS = "screens"
COMPONENT = "jiemian_kongzhi"
SLOTS = 73
TEXTS = 74
BARS = 10

INK = [1, 1, 1, 1]
GOLD = [1, 0.82, 0.3, 1]
DIM = [0.02, 0.02, 0.05, 0.72]
PANEL = [0.12, 0.13, 0.2, 0.95]
BUTTON = [0.22, 0.32, 0.55, 1]
GREEN = [0.2, 0.5, 0.3, 1]
RED = [0.55, 0.2, 0.2, 1]

# Language options in slots 58 to 63 (languages 0 to 5); slot 57 repeats the language of 58.
LANGUAGES = {57: (0, "English"), 58: (0, "English"), 59: (1, "简体中文"), 60: (2, "English II"),
             61: (3, "English III"), 62: (4, "English IV"), 63: (5, "English V")}


class Builder:
    """Collects the widget tree and the three slot lists while the screens are made."""

    def __init__(self):
        self.gezi = [None] * SLOTS
        self.text_ui = [None] * TEXTS
        self.xuetiao = [None] * BARS
        self.yuzhiti = []

    def slot(self, k, obj):
        if self.gezi[k] is not None:
            raise ValueError(f"widget slot {k} is placed twice")
        self.gezi[k] = obj["id"]
        return obj

    def text(self, k, rt_fields, size=40, colour=INK):
        """Text slot k as a label placed by `rt_fields`."""
        oid = f"text{k}"
        if self.text_ui[k] is not None:
            raise ValueError(f"text slot {k} is placed twice")
        self.text_ui[k] = oid
        return widget(oid, f"Text{k}", rt_fields,
                      [{"type": "Label", "fields": {"text": "", "font_size": size,
                                                    "color": colour}}])

    def spare_texts(self):
        return [{"id": f"text{k}", "name": f"Text{k}", "components": [{"type": "Label"}]}
                for k in range(TEXTS) if self.text_ui[k] is None]


def ui_sprite(name):
    """An interface picture drawn by content/sprites/make_screen_sprites.py."""
    return f"sprites/dungeon/{name}.png"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"anchor_min": list(anchor_min), "anchor_max": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchored_position": list(pos), "size_delta": list(size)}


FULL = rect((0, 0), (1, 1), size=(0, 0))


def widget(oid, name, rt_fields, components=(), children=(), active=True):
    obj = {"id": oid, "name": name,
           "components": [{"type": "RectTransform", "fields": rt_fields}] + list(components)}
    if children:
        obj["children"] = list(children)
    if not active:
        obj["active"] = False
    return obj


def image(colour, sprite=None, **fields):
    f = {"color": colour}
    if sprite:
        f["sprite"] = sprite
    f.update(fields)
    return {"type": "Image", "fields": f}


def call(operation, argument=None, target=SCREENS, component=COMPONENT):
    b = {"target": target, "component": component, "operation": operation}
    if isinstance(argument, bool):
        b.update(argument_kind=3, bool_argument=argument)
    elif isinstance(argument, int):
        b.update(argument_kind=1, int_argument=argument)
    return b


def button(oid, name, rt_fields, calls, caption=None, colour=BUTTON, extra=()):
    """A button named after its id (`name` tells the reader what it is); `caption` is a label
    widget (usually a text slot) shown on it."""
    comps = [image(colour), {"type": "Button", "fields": {"on_click": calls}}] + list(extra)
    return widget(oid, oid, rt_fields, comps, [caption] if caption else [])


def literal(oid, text, rt_fields=FULL, size=40, colour=INK):
    return widget(oid, oid, rt_fields, [{"type": "Label", "fields": {
        "text": text, "font_size": size, "color": colour}}])


def placeholder(b, k):
    return b.slot(k, {"id": f"slot{k}", "name": f"Slot{k}"})


def layout(columns, cell, spacing=(0, 6), padding=(0, 0)):
    return {"type": "StackLayout", "fields": {"columns": columns, "cell": list(cell),
                                              "spacing": list(spacing), "padding": list(padding)}}


def caption_text(b, k, size=40):
    return b.text(k, FULL, size)


# ---- Templates of the cards and cells -------------------------------------------------------

def templates(b):
    row = widget("cardrow", "CardRow", rect(size=(0, 44)),
                 [{"type": "rouge_wenben_shuxing", "fields": {"text": ["cardrow_l", "cardrow_r"]}}],
                 [widget("cardrow_l", "Left", rect((0, 0), (0.5, 1), (0, 0.5), size=(0, 0)),
                         [{"type": "Label", "fields": {"text": "", "font_size": 26,
                                                       "color": INK}}]),
                  widget("cardrow_r", "Right", rect((0.5, 0), (1, 1), (1, 0.5), size=(0, 0)),
                         [{"type": "Label", "fields": {"text": "", "font_size": 26,
                                                       "color": GOLD}}])])
    heading = widget("cardheading", "CardHeading", rect(size=(0, 36)),
                     [{"type": "Label", "fields": {"text": "", "font_size": 28, "color": GOLD}}])
    explanation = widget("cardexplain", "CardExplanation", rect(size=(0, 36)),
                         [{"type": "Label", "fields": {"text": "", "font_size": 21,
                                                       "color": [0.85, 0.85, 0.9, 1]}}])
    b.yuzhiti = ["cardrow", "cardheading", "cardexplain"]
    floating = b.slot(46, widget("floating", "FloatingText", rect(size=(0, 40)),
                                 [{"type": "Label", "fields": {"text": "", "font_size": 34,
                                                               "color": GOLD}}]))
    cell = b.slot(4, level_cell())
    return [row, heading, explanation, floating, cell]


def level_cell():
    parts = []
    for i in range(3):
        parts.append(widget(f"cellstar{i}", f"Star{i}", rect((0, 0), pivot=(0, 0),
                                                           pos=(36 + 52 * i, 14), size=(44, 44)),
                            [image([1, 0.85, 0.25, 1], ui_sprite("ui_star"))], active=False))
    parts.append(widget("celllock", "Lock", rect((1, 1), pivot=(1, 1), pos=(-8, -8),
                                                size=(48, 48)),
                        [image([0.8, 0.8, 0.85, 1], ui_sprite("ui_lock"))]))
    parts.append(widget("cellframe", "Frame", FULL, [image([1, 1, 1, 1], ui_sprite("ui_frame"))]))
    return widget("cell", "LevelCell", rect(size=(220, 150)),
                  [image([1, 1, 1, 1], ui_sprite("ui_cell_open")),
                   {"type": "Button", "fields": {"on_click": [
                       call("guanka_xze", target="cell", component="xin_guanka_xze")]}},
                   {"type": "xin_guanka_xze", "fields": {
                       "game": ["cellstar0", "cellstar1", "cellstar2", "celllock", "cellframe"],
                       "sprites": [ui_sprite("ui_cell_cleared"), ui_sprite("ui_cell_open"),
                                   ui_sprite("ui_cell_locked")]}}],
                  parts)


def reward_card(b, k, x, size=(460, 720), pick=True):
    """A reward card `rouge_shuxing` in slot k centred at x (from the screen's centre)."""
    cid = f"card{k}"
    def area(g, name, top, height, row):
        return widget(f"{cid}_g{g}", name, rect((0, 1), (1, 1), (0.5, 1), pos=(0, -top),
                                                size=(-40, height)),
                      [layout(1, (0, row), (0, 2))])
    groups = [area(0, "Description", 542, 100, 34), area(1, "Main", 305, 140, 44),
              area(2, "Slot", 210, 92, 44), area(3, "Chance", 448, 44, 44),
              area(4, "Extra", 494, 44, 44)]
    texts = [
        widget(f"{cid}_t0", "ButtonLabel", rect((0, 0), (1, 0), (0.5, 0), pos=(0, 10),
                                                size=(0, 60)),
               [{"type": "Label", "fields": {"text": "", "font_size": 44, "color": GOLD}}]),
        widget(f"{cid}_t1", "Subtitle", rect((0, 1), (1, 1), (0.5, 1), pos=(0, -14),
                                             size=(0, 40)),
               [{"type": "Label", "fields": {"text": "", "font_size": 30, "color": INK}}]),
    ]
    comps = [image([1, 1, 1, 1], ui_sprite("ui_card0")),
             {"type": "rouge_shuxing", "fields": {
                 "sprr": [ui_sprite(f"ui_card{i}") for i in range(8)],
                 "gameObjects": [g["id"] for g in groups],
                 "text": [t["id"] for t in texts]}}]
    if pick:
        comps.append({"type": "Button", "fields": {"on_click": [
            call("onbutton", target=cid, component="rouge_shuxing")]}})
    return b.slot(k, widget(cid, f"Card{k}", rect(pos=(x, -20), size=size), comps,
                            groups + texts))


# ---- Screens ---------------------------------------------------------------------------------

def menu_button(b, oid, k, y, calls, x=0):
    return button(oid, oid, rect((0.5, 0.5), pos=(x, y), size=(460, 96)), calls,
                  caption_text(b, k, 44))


def main_menu(b):
    title = b.slot(1, literal("title", "Vandrel: the Dungeon",
                              rect((0, 1), (1, 1), (0.5, 1), pos=(0, -60), size=(0, 140)),
                              96, GOLD))
    coins = b.slot(67, widget("coinbar", "CoinBar", rect((1, 1), pivot=(1, 1), pos=(-40, -40),
                                                        size=(420, 70)),
                              [image(PANEL)],
                              [b.text(45, rect((0, 0), (0.55, 1), (0, 0.5), size=(0, 0)), 34),
                               b.text(53, rect((0.55, 0), (1, 1), (1, 0.5), size=(0, 0)), 40,
                                      GOLD)]))
    buttons = b.slot(66, widget("menubuttons", "MenuButtons", FULL, [], [
        menu_button(b, "btn_start", 0, 120, [call("guanka_kaishiyouxi")]),
        menu_button(b, "btn_continue", 1, 0, [call("guanka_jixu")]),
        menu_button(b, "btn_levels", 2, -120, [call("shop_guanka")]),
    ]))
    tap = b.slot(65, widget("taphint", "TapHint", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60),
                                                      size=(900, 60)), [],
                            [b.text(65, FULL, 34)]))
    hint = b.slot(72, widget("firstrun", "FirstRunHint", rect((0.5, 0), pivot=(0.5, 0),
                                                             pos=(0, 140), size=(1300, 90)),
                             [image([0.1, 0.25, 0.15, 0.92])],
                             [b.text(64, rect((0, 0), (0.3, 1), (0, 0.5), size=(0, 0)), 36,
                                     GOLD),
                              literal("hinttext", "Arrow keys or W A S D move; click the buttons",
                                      rect((0.3, 0), (1, 1), (0, 0.5), size=(0, 0)), 32)],
                             active=False))
    tab0 = widget("tab0", "Tab0", FULL, [], [title, coins, buttons, tap, hint])
    tabs = [tab0]
    shop = widget("tab1", "Tab1Shop", FULL, [], [placeholder(b, 5), placeholder(b, 6),
                                                 placeholder(b, 7)], active=False)
    tabs.append(shop)
    for i in range(2, 7):
        tabs.append({"id": f"tab{i}", "name": f"Tab{i}", "active": False})
    hero = widget("tab7", "Tab7Hero", FULL, [], [
        widget("heropanel", "HeroPanel", rect(pos=(0, -40), size=(900, 560)), [image(PANEL)], [
            b.text(4, rect((0, 1), (1, 1), (0.5, 1), pos=(0, -20), size=(0, 80)), 56, GOLD),
            literal("heroname", "Knight of Vandrel",
                    rect((0, 1), (1, 1), (0.5, 1), pos=(0, -120), size=(0, 60)), 40),
            widget("heroportrait", "Portrait", rect(pos=(0, 30), size=(160, 160)),
                   [image([0.25, 0.55, 1, 1], "sprites/dungeon/unit.png")]),
            button("btn_hero_go", "Go", rect((0.5, 0), pivot=(0.5, 0), pos=(130, 40),
                                            size=(320, 96)),
                   [call("guanka_queding")], caption_text(b, 30, 44), GREEN),
            button("btn_hero_back", "Back", rect((0.5, 0), pivot=(0.5, 0), pos=(-230, 40),
                                                size=(260, 96)),
                   [call("zhuye", 0)], literal("heroback", "◀", FULL, 48)),
        ])], active=False)
    tabs.append(hero)
    numbers = widget("cellnumbers", "CellNumbers", rect(pos=(0, 40), size=(1000, 330)),
                     [layout(4, (220, 150), (30, 30), (10, 10))],
                     [widget(f"cellno{n}", f"No{n}", rect(), [{"type": "Label", "fields": {
                         "text": str(n), "font_size": 56, "color": INK}}])
                      for n in range(1, 9)])
    panel = b.slot(2, widget("levelpanel", "LevelPanel", rect(pos=(0, -330), size=(560, 130)),
                             [image(PANEL)], [
        button("btn_level_go", "Play", rect((1, 0.5), pivot=(1, 0.5), pos=(-250, 0),
                                            size=(240, 90)),
               [call("guanka_queding")], caption_text(b, 51, 40), GREEN),
        button("btn_level_no", "Cancel", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0),
                                              size=(210, 90)),
               [call("guanka_xze_mianban", False)], caption_text(b, 52, 40)),
    ], active=False))
    levels = widget("tab8", "Tab8Levels", rect((0, 0), (1, 1), (0.5, 0), size=(0, -190)),
                    [image([0.07, 0.06, 0.11, 1])], [
        b.text(49, rect((0, 1), (1, 1), (0.5, 1), pos=(0, -20), size=(0, 90)), 60, GOLD),
        b.slot(3, widget("cells", "LevelCells", rect(pos=(0, 40), size=(1000, 330)),
                         [layout(4, (220, 150), (30, 30), (10, 10))])),
        numbers,
        button("btn_levels_back", "Back", rect((0, 0), pivot=(0, 0), pos=(40, 40),
                                              size=(260, 90)),
               [call("zhuye", 0)], caption_text(b, 59, 40)),
        panel,
    ], active=False)
    tabs.append(levels)
    tab_root = b.slot(0, widget("tabs", "TabRoot", FULL, [], tabs))
    return widget("screen1", "Screen1Menu", FULL, [image([0.07, 0.06, 0.11, 1])], [tab_root],
                  active=False)


def bar(b, k, oid, rt_fields, slider, colour):
    """Bar widget k: a slider below it, or an image fill on it."""
    if slider:
        comps = [{"type": "xuetiao_shuxing"}]
        kids = [widget(f"{oid}_slider", "Slider", FULL,
                       [{"type": "Slider", "fields": {"value": 1}}])]
    else:
        comps = [image(colour, fill_method=1), {"type": "xuetiao_shuxing"}]
        kids = []
    b.xuetiao[k] = f"{oid}_bar"
    obj = widget(oid, oid, rt_fields, comps, kids)
    obj["components"][-1 if not slider else 1]["id"] = f"{oid}_bar"
    return obj


def battle_controls(b):
    def action(oid, k, x, y, op, colour=BUTTON):
        return button(oid, oid, rect((1, 0), pivot=(1, 0), pos=(x, y), size=(210, 120)),
                      [call(op)], caption_text(b, k, 38), colour)
    arrows = []
    for k, glyph, dx, dy in ((20, "◤", -70, 70), (21, "◥", 70, 70), (22, "◢", 70, -70),
                             (23, "◣", -70, -70)):
        arrows.append(b.slot(k, widget(f"arrow{k}", f"Arrow{k}", rect(pos=(dx, dy), size=(60, 60)),
                                       [{"type": "Label", "fields": {
                                           "text": glyph, "font_size": 52, "color": GOLD}}],
                                       active=False)))
    stick = widget("stick", "Joystick", rect((0, 0), pivot=(0.5, 0.5), pos=(230, 230),
                                             size=(300, 300)),
                   [image([1, 1, 1, 0.12]),
                    {"type": "OnScreenJoystick", "id": "joy",
                     "fields": {"radius": 150, "dead_zone": 0.1, "target": SCREENS,
                                "operation": "yaogan_tubiao"}}],
                   arrows)
    return widget("overlay1", "Overlay1Controls", FULL, [], [
        stick,
        action("btn_attack", 32, -40, 40, "juese_gongji", RED),
        action("btn_capture", 33, -270, 40, "juese_bozhuo"),
        action("btn_roll", 34, -40, 180, "juese_fangun"),
        button("btn_map", "Map", rect((1, 1), pivot=(1, 1), pos=(-200, -40), size=(140, 80)),
               [call("ditu_dakai", True)], caption_text(b, 35, 34)),
    ])


def reroll(b, oid, label, price, op):
    return button(oid, oid, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(380, 90)),
                  [call(op)], widget(f"{oid}_row", "Row", FULL, [], [
                      b.text(label, rect((0, 0), (0.62, 1), (0, 0.5), size=(0, 0)), 40),
                      b.text(price, rect((0.62, 0), (1, 1), (1, 0.5), size=(0, 0)), 40, GOLD)]),
                  GREEN)


def overlays(b):
    kids = [{"id": "overlay0", "name": "Overlay0"}, battle_controls(b)]
    kids.append(widget("overlay2", "Overlay2Rewards", FULL, [image(DIM)], [
        b.text(36, rect((0, 1), (1, 1), (0.5, 1), pos=(0, -50), size=(0, 90)), 60, GOLD),
        reward_card(b, 15, -520), reward_card(b, 16, 0), reward_card(b, 17, 520),
        reroll(b, "btn_reroll", 37, 56, "shuaxin_jiangli_rouge"),
    ], active=False))
    kids.append(widget("overlay3", "Overlay3MutationOffer", FULL, [image(DIM)],
                       [placeholder(b, k) for k in (10, 11, 12)], active=False))
    kids.append(widget("overlay4", "Overlay4Mutations", FULL, [],
                       [placeholder(b, 13), placeholder(b, 14), placeholder(b, 18)],
                       active=False))
    kids.append(widget("overlay5", "Overlay5Map", FULL, [image([0, 0, 0, 0.25])], [
        button("btn_map_close", "CloseMap", rect((1, 1), pivot=(1, 1), pos=(-40, -40),
                                                 size=(240, 90)),
               [call("ditu_dakai", False)], literal("mapclose", "✕", FULL, 48)),
    ], active=False))
    kids.append(widget("overlay6", "Overlay6TaskResult", FULL, [image(DIM)], [
        b.text(39, rect((0, 1), (1, 1), (0.5, 1), pos=(0, -50), size=(0, 90)), 60, GOLD),
        reward_card(b, 70, -260), reward_card(b, 71, 260),
        reroll(b, "btn_reroll_task", 55, 57, "shuaxin_jiangli_renwu"),
    ], active=False))
    return b.slot(9, widget("overlays", "OverlayRoot", FULL, [], kids))


def battle(b):
    bars = widget("bars", "Bars", rect((0, 1), pivot=(0, 1), pos=(40, -40), size=(520, 150)),
                  [image(PANEL)], [
        bar(b, 1, "rollbar", rect((0, 1), (1, 1), (0.5, 1), pos=(0, -16), size=(-40, 30)),
            True, None),
        bar(b, 2, "rollfill", rect((0, 1), (1, 1), (0.5, 1), pos=(0, -60), size=(-40, 30)),
            False, [0.3, 0.8, 1, 1]),
        bar(b, 3, "attackfill", rect((0, 1), (1, 1), (0.5, 1), pos=(0, -104), size=(-40, 30)),
            False, [1, 0.45, 0.3, 1]),
    ])
    capture = widget("capturebars", "CaptureBars", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 200),
                                                        size=(520, 80)), [], [
        bar(b, 8, "capturebar", rect((0, 1), (1, 1), (0.5, 1), size=(0, 30)), True, None),
        bar(b, 9, "capturecd", rect((0, 0), (1, 0), (0.5, 0), size=(0, 24)), False,
            [0.5, 1, 0.5, 1]),
    ])
    capture["children"][0]["active"] = False
    capture["children"][1]["active"] = False
    coins = widget("battlecoins", "Coins", rect((1, 1), pivot=(1, 1), pos=(-380, -40),
                                                size=(200, 80)), [image(PANEL)],
                   [b.text(54, FULL, 40, GOLD)])
    pause = button("btn_pause", "Pause", rect((1, 1), pivot=(1, 1), pos=(-40, -40),
                                              size=(140, 80)),
                   [call("shop_Pause")], literal("pauseglyph", "II", FULL, 44))
    task = b.slot(69, widget("tasktext", "RoomTask", rect((0.5, 1), pivot=(0.5, 1),
                                                          pos=(0, -40), size=(1000, 60)),
                             [layout(1, (0, 56))]))
    counters = b.slot(47, widget("counters", "Counters", rect((1, 0.5), pivot=(1, 0.5),
                                                              pos=(-40, 120), size=(420, 300)),
                                 [layout(1, (0, 44))]))
    return widget("screen3", "Screen3Battle", FULL, [], [bars, capture, coins, pause, task,
                                                         counters, overlays(b)], active=False)


def centred_panel(oid, name, size, children, colour=PANEL, active=False):
    return widget(oid, name, FULL, [image(DIM)], [
        widget(f"{oid}_panel", "Panel", rect(size=size), [image(colour)], children)],
        active=active)


def heading(b, k, y=-30):
    return b.text(k, rect((0, 1), (1, 1), (0.5, 1), pos=(0, y), size=(0, 100)), 68, GOLD)


def wide_button(b, oid, k, y, calls, colour=BUTTON, size=(600, 96)):
    return button(oid, oid, rect((0.5, 0), pivot=(0.5, 0), pos=(0, y), size=size), calls,
                  caption_text(b, k, 42), colour)


def settings(b):
    options = []
    for k, (language, name) in LANGUAGES.items():
        tick = f"tick{k}"
        options.append(b.slot(k, button(f"lang{k}", f"Language{k}", rect(), [
            call("zhixing", target=f"lang{k}", component="yuyan_shuxing")],
            literal(f"langname{k}", name, rect((0, 0), (1, 1), size=(-50, 0)), 30),
            extra=[{"type": "yuyan_shuxing", "fields": {"leixing": language, "list": [tick]}}])))
        options[-1]["children"].append(widget(tick, "Tick", rect((1, 0.5), pivot=(1, 0.5),
                                                                 pos=(-8, 0), size=(40, 40)),
                                              [{"type": "Label", "fields": {
                                                  "text": "✔", "font_size": 34,
                                                  "color": GOLD}}], active=False))
    if options:
        options[0]["active"] = False  # slot 57 repeats slot 58's language: not shown
    languages = widget("languages", "Languages", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200),
                                                      size=(1100, 150)),
                       [layout(3, (340, 60), (20, 12), (10, 0))], options)

    def volume(k, label, oid, y):
        return widget(f"{oid}_row", "VolumeRow", rect((0.5, 0.5), pos=(0, y), size=(1000, 60)),
                      [], [b.text(label, rect((0, 0), (0.35, 1), (0, 0.5), size=(0, 0)), 36),
                           b.slot(k, widget(oid, oid, rect((0.35, 0), (1, 1), (0, 0.5),
                                                          size=(0, -20)),
                                            [{"type": "xuetiao_shuxing"}],
                                            [widget(f"{oid}_slider", "Slider", FULL,
                                                    [{"type": "Slider",
                                                      "fields": {"value": 1}}])]))])
    auto = b.slot(68, widget("autorow", "AutoAttack", rect(pos=(0, -120), size=(1000, 60)), [], [
        b.text(12, rect((0, 0), (0.35, 1), (0, 0.5), size=(0, 0)), 36),
        b.slot(42, literal("autooff", "✘", rect((0.5, 0.5), size=(60, 60)), 44,
                           [1, 0.4, 0.4, 1])),
        b.slot(43, literal("autoon", "✔", rect((0.5, 0.5), size=(60, 60)), 44, GOLD)),
    ]))
    return centred_panel("screen5", "Screen5Settings", (1300, 860), [
        heading(b, 5),
        b.text(13, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -130), size=(600, 60)), 36),
        languages,
        volume(44, 10, "musicvol", 40),
        volume(45, 11, "effectvol", -40),
        auto,
        button("btn_save", "Save", rect((0.5, 0), pivot=(0.5, 0), pos=(-170, 40),
                                        size=(300, 96)),
               [call("shezhi_cundang")], caption_text(b, 14, 42), GREEN),
        button("btn_settings_close", "Close", rect((0.5, 0), pivot=(0.5, 0), pos=(170, 40),
                                                   size=(300, 96)),
               [call("zhujiemian")], caption_text(b, 58, 42)),
    ])


def screens(b):
    loading = widget("screen2", "Screen2Loading", FULL, [image([0.03, 0.03, 0.06, 1])],
                     [b.text(6, rect(size=(900, 120)), 64, GOLD)], active=False)
    pause = centred_panel("screen4", "Screen4Pause", (760, 560), [
        heading(b, 7),
        widget("pauselevel", "Level", rect(pos=(0, 80), size=(600, 70)), [], [
            b.text(48, rect((0, 0), (0.5, 1), (1, 0.5), pos=(-10, 0), size=(0, 0)), 40),
            b.text(18, rect((0.5, 0), (1, 1), (0, 0.5), pos=(10, 0), size=(0, 0)), 44, GOLD)]),
        wide_button(b, "btn_resume", 8, 160, [call("jixu_youxi"), call("guankajiemian")], GREEN,
                    (500, 96)),
        wide_button(b, "btn_pause_menu", 9, 40, [call("zhujiemian")], size=(500, 96)),
    ])
    defeat = centred_panel("screen6", "Screen6Defeat", (900, 660), [
        heading(b, 16),
        b.text(24, rect(pos=(0, 120), size=(800, 70)), 44),
        wide_button(b, "btn_revive_full", 21, 280, [call("manxue_fuhuo"), call("jixu_youxi")],
                    GREEN),
        wide_button(b, "btn_revive_half", 23, 160, [call("banxue_fuhuo"), call("jixu_youxi")]),
        button("btn_defeat_menu", "Menu", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40),
                                               size=(600, 96)),
               [call("zhujiemian")], literal("defeatmenu", "⌂", FULL, 52), RED),
    ])
    # The revive buttons show only while revives are left.
    defeat["components"].append({"type": "ReviveButtons", "fields": {
        "buttons": ["btn_revive_full", "btn_revive_half"]}})
    victory = centred_panel("screen7", "Screen7Victory", (900, 560), [
        heading(b, 15),
        widget("victoryreward", "Reward", rect(pos=(0, 60), size=(500, 100)),
               [image([0, 0, 0, 0.3])],
               [literal("victorycoin", "+", rect((0, 0), (0.3, 1), size=(0, 0)), 60, GOLD),
                b.text(22, rect((0.3, 0), (1, 1), (0, 0.5), size=(0, 0)), 72, GOLD)]),
        wide_button(b, "btn_claim", 20, 40, [call("shengli_danbeijiangli")], GREEN),
    ])
    boss = widget("screen8", "Screen8Boss", rect((0, 0.5), (1, 0.5), size=(0, 220)),
                  [image([0.45, 0.05, 0.1, 0.88])], [b.text(17, FULL, 84, GOLD)], active=False)
    kids = [{"id": "screen0", "name": "Screen0"}, main_menu(b), loading, battle(b), pause,
            settings(b), defeat, victory, boss, {"id": "screen9", "name": "Screen9Last"}]
    return b.slot(8, widget("screenroot", "ScreenRoot", FULL, [], kids))


def screen_controller():
    """The kept screens object of the dungeon's first scene."""
    b = Builder()
    root = screens(b)
    kept_templates = templates(b)
    spare_slots = [placeholder(b, k) for k in range(SLOTS) if b.gezi[k] is None]
    for k in range(BARS):
        if b.xuetiao[k] is None:
            spare_slots.append(widget(f"sparebar{k}", f"SpareBar{k}", rect(),
                                      [{"type": "xuetiao_shuxing", "id": f"sparebar{k}_bar"}]))
            b.xuetiao[k] = f"sparebar{k}_bar"
    hidden = {"id": "screenspare", "name": "Spare", "active": False,
              "children": kept_templates + spare_slots + b.spare_texts()}
    for k in range(TEXTS):
        if b.text_ui[k] is None:
            b.text_ui[k] = f"text{k}"
    return {"id": SCREENS, "name": "Screens", "kept": True,
            "components": [
                {"type": "Canvas", "fields": {"render_mode": 0, "sort_order": 10}},
                {"type": "RectTransform"},
                {"type": COMPONENT, "fields": {"gezi": b.gezi, "yuzhiti": b.yuzhiti,
                                               "joy": "joy", "text_ui": b.text_ui,
                                               "xuetiao": b.xuetiao}}],
            "children": [root, hidden]}

"""The survivor screens (`uimianban`) as scene data, added by generate_survivor.py:
- first_scene(scene): the screens' widget tree under the kept screens holder: the menu (tabs,
  the level list with its start button, the character buttons and sheet, the talent grid), the
  in-level counters with the experience bar and the pause button, the combat panels (level-up
  cards with the reroll button, the new-item card, game over with the advert revive, settings
  with the volume slider and the languages), the coin counter; the hub's level entry template
  and the offer icons;
- level_scene(scene, level): hands the level's on-screen controls to the level controller, so
  that an open panel hides them.
Every page and panel is an animator whose open clip ("dakai") and close clip ("guanbi") show and
hide its content; the animators run on real time, as the panels stop the game. Widgets are sized
for a finger: buttons at least 120 canvas units high on a 1920 x 1080 canvas."""

OPEN_CLIP = "clips/survivor_ui_open.json"
CLOSE_CLIP = "clips/survivor_ui_close.json"
ICONS = 17  # attribute 36 of the offer rows: spells 0-11, passives 12-16
ICON_PICTURES = ["sprites/survivor/bolt.png", "sprites/survivor/orb.png",
                 "sprites/survivor/area.png", "sprites/survivor/crystal.png",
                 "sprites/survivor/altar.png"]
CHARACTER_KINDS = [9, 10, 11, 12]
TEXTS = 28

GOLD = [1, 0.85, 0.3, 1]
WHITE = [1, 1, 1, 1]
PANEL = [0.08, 0.09, 0.14, 0.92]
BUTTON = [0.22, 0.42, 0.8, 1]
DIM = [0, 0, 0, 0.55]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform",
            "fields": {"anchor_min": list(anchor_min), "anchor_max": list(anchor_max or anchor_min),
                       "pivot": list(pivot), "anchored_position": list(pos),
                       "size_delta": list(size)}}


def fill():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def image(colour, sprite=None, raycast=True):
    fields = {"color": colour, "raycast_target": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "Image", "fields": fields}


def label(text, size=40, colour=WHITE, cid=None):
    c = {"type": "Label", "fields": {"text": text, "font_size": size, "color": colour}}
    if cid:
        c["id"] = cid
    return c


def call(operation, arg=None, target="screens", component="uimianban"):
    b = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        b.update({"argument_kind": 1, "int_argument": arg})
    return b


def button(oid, name, r, caption_id, calls, colour=BUTTON, size=40, text=""):
    return {"id": oid, "name": name,
            "components": [r, image(colour), {"type": "Button", "fields": {"on_click": calls}}],
            "children": [{"id": f"{oid}_caption", "name": "Caption",
                          "components": [fill(), label(text, size, WHITE, caption_id)]}]}


def text_widget(i, r, size=40, colour=WHITE, text=""):
    return {"id": f"textobj{i}", "name": f"Text{i}", "components": [r, label(text, size, colour, f"text{i}")]}


def page(pid, name, content, r=None):
    """An animator page whose content starts hidden."""
    # The first state is the entry state: a page starts closed.
    states = [{"name": "guanbi", "clip": CLOSE_CLIP}, {"name": "dakai", "clip": OPEN_CLIP}]
    content["active"] = False
    return {"id": pid, "name": name,
            "components": [r or fill(),
                           {"type": "Animator", "id": f"{pid}_anim",
                            "fields": {"controller": {"states": states}, "real_time": True}},
                           {"type": "yemian_kaiguan", "fields": {"neirong": content["id"]}}],
            "children": [content]}


def grid(oid, name, r, cell, columns, spacing=(16, 16), padding=(0, 0)):
    return {"id": oid, "name": name,
            "components": [r, {"type": "StackLayout",
                               "fields": {"cell": list(cell), "spacing": list(spacing),
                                          "padding": list(padding), "columns": columns}}]}


def line_template():
    """Slot 2: a description line (name left, value right)."""
    return {"id": "slot2", "name": "LineTemplate", "active": False,
            "components": [rect(size=(560, 36)),
                           {"type": "mianban_shuoming",
                            "fields": {"text_zuo": "line_left", "text_you": "line_right"}}],
            "children": [
                {"name": "Left", "components": [rect((0, 0), (0.45, 1), size=(0, 0)),
                                                label("", 22, [0.85, 0.88, 1, 1], "line_left")]},
                {"name": "Right", "components": [rect((0.45, 0), (1, 1), size=(0, 0)),
                                                 label("", 20, GOLD, "line_right")]}]}


def card_template():
    """Slot 8: an offer card; its click takes the offer."""
    def part(oid, name, r, comps=()):
        return {"id": oid, "name": name, "components": [r] + list(comps)}
    ratios = part("card_ratios", "Ratios", rect((0, 1), (1, 1), (0, -262), (0, 110), (0.5, 1)))
    ratios["children"] = [
        {"name": f"Ratio{k}", "components": [rect((0, 1), (1, 1), (0, -36 * (k - 1)), (0, 36), (0.5, 1)),
                                             label("", 26, [0.9, 0.75, 1, 1], f"card_text{k}")]}
        for k in (1, 2, 3)]
    return {"id": "slot8", "name": "CardTemplate", "active": False,
            "components": [rect(size=(380, 600)), image([0.16, 0.18, 0.3, 1]),
                           {"type": "Button", "fields": {"on_click": [
                               {"target": "slot8", "component": "mianban_shuxing",
                                "operation": "zhixing"}]}},
                           {"type": "mianban_shuxing",
                            "fields": {"list_": ["card_stats", "card_ratios", "card_linked",
                                                 "card_own"],
                                       "text": [f"card_text{k}" for k in range(5)]}}],
            "children": [
                part("card_level", "Level", rect((0, 1), (1, 1), (0, -14), (0, 44), (0.5, 1)),
                     [label("", 32, GOLD, "card_text0")]),
                part("card_own", "Icon", rect((0.5, 1), None, (0, -70), (120, 120), (0.5, 1)),
                     [image([1, 1, 1, 0.08], raycast=False)]),
                part("card_linked", "LinkedIcon", rect((1, 1), None, (-16, -70), (64, 64), (1, 1))),
                part("card_name", "Name", rect((0, 1), (1, 1), (0, -200), (0, 56), (0.5, 1)),
                     [label("", 36, WHITE, "card_text4")]),
                ratios,
                grid("card_stats", "Stats", rect((0, 0), (1, 0), (0, 16), (-32, 200), (0.5, 0)),
                     (340, 36), 1, (0, 4))]}


def talent_template():
    """Slot 13: a talent button: level / maximum, price, progress bar and its stat line."""
    return {"id": "slot13", "name": "TalentTemplate", "active": False,
            "components": [rect(size=(330, 150)), image([0.16, 0.18, 0.3, 1]),
                           {"type": "Button", "fields": {"on_click": [
                               {"target": "slot13", "component": "tianfu_anniu",
                                "operation": "zengjia"}]}},
                           {"type": "tianfu_anniu",
                            "fields": {"jindutiao": "talent_level", "jinbishu": "talent_price",
                                       "tran": "talent_line", "sli": "talent_bar"}}],
            "children": [
                {"name": "Level", "components": [rect((0, 1), (0.5, 1), (0, -8), (0, 44), (0.5, 1)),
                                                 label("", 34, WHITE, "talent_level")]},
                {"name": "Price", "components": [rect((0.5, 1), (1, 1), (0, -8), (0, 44), (0.5, 1)),
                                                 label("", 34, GOLD, "talent_price")]},
                # The stat's name over the whole width, what a level adds under it.
                {"id": "talent_line", "name": "Line",
                 "components": [rect((0, 0), (1, 1), (0, 0), (-12, -12)),
                                {"type": "mianban_shuoming",
                                 "fields": {"text_zuo": "talent_left", "text_you": "talent_right"}}],
                 "children": [
                     {"name": "Left", "components": [rect((0, 1), (1, 1), (0, -48), (0, 30), (0.5, 1)),
                                                     label("", 24, [0.85, 0.88, 1, 1], "talent_left")]},
                     {"name": "Right", "components": [rect((0, 1), (1, 1), (0, -78), (0, 28), (0.5, 1)),
                                                      label("", 24, GOLD, "talent_right")]}]},
                {"name": "Bar", "components": [rect((0, 0), (1, 0), (0, 14), (-30, 18), (0.5, 0)),
                                               image([0.3, 0.3, 0.35, 1], raycast=False),
                                               {"type": "Slider", "id": "talent_bar",
                                                "fields": {"interactable": False}}]}]}


def level_entry_template():
    """The hub's level entry: picture (open or closed), frame and the level's four text rows."""
    return {"id": "tpl_level_entry", "name": "LevelEntry",
            "components": [rect(size=(250, 330)), image([0.14, 0.16, 0.26, 1]),
                           {"type": "Button", "fields": {"on_click": [
                               {"target": "tpl_level_entry", "component": "guanka_mianban",
                                "operation": "zhixing"}]}},
                           {"type": "guanka_mianban",
                            "fields": {"list": ["entry_picture", "entry_frame", "entry_text"],
                                       "sprite": ["sprites/survivor/ground.png", "sprites/survivor/altar.png"]}}],
            "children": [
                {"id": "entry_frame", "name": "Frame", "active": False,
                 "components": [rect((0, 0), (1, 1), size=(16, 16)), image(GOLD, raycast=False)],
                 "children": [{"name": "Inner", "components": [
                     rect((0, 0), (1, 1), size=(-16, -16)), image([0.14, 0.16, 0.26, 1], raycast=False)]}]},
                {"id": "entry_picture", "name": "Picture",
                 "components": [rect((0.5, 1), None, (0, -16), (200, 140), (0.5, 1)),
                                image(WHITE, "sprites/survivor/ground.png", raycast=False)]},
                {"id": "entry_text", "name": "Text",
                 "components": [rect((0, 0), (1, 0), (0, 12), (-16, 160), (0.5, 0)),
                                {"type": "Label", "fields": {"text": "", "font_size": 23,
                                                             "color": WHITE}}]}]}


def character_template(kind):
    return {"id": f"tpl_character{kind}", "name": f"CharacterButton{kind}",
            "components": [rect(size=(200, 200)), image([0.14, 0.16, 0.26, 1]),
                           {"type": "Button", "fields": {"on_click": [
                               {"target": f"tpl_character{kind}", "component": "juese_xze",
                                "operation": "zhixing"}]}},
                           {"type": "juese_xze",
                            "fields": {"gameObjects": [f"character{kind}_frame"],
                                       "juese_leixing": kind}}],
            "children": [
                {"id": f"character{kind}_frame", "name": "Frame", "active": False,
                 "components": [rect((0, 0), (1, 1), size=(14, 14)), image(GOLD, raycast=False)],
                 "children": [{"name": "Inner", "components": [
                     rect((0, 0), (1, 1), size=(-14, -14)), image([0.14, 0.16, 0.26, 1], raycast=False)]}]},
                {"name": "Picture", "components": [
                    rect(size=(150, 150)),
                    image([0.6 + 0.1 * (kind % 4), 0.7, 1 - 0.15 * (kind % 4), 1], "sprites/survivor/hero.png",
                          raycast=False)]}]}


def icon_template(k):
    tint = [[1, 0.6, 0.2, 1], [0.4, 0.8, 1, 1], [0.7, 1, 0.4, 1], [1, 0.4, 0.8, 1]][k % 4]
    # The icon fills the widget it is copied under (less a margin): the card's own icon box,
    # its small linked-passive corner, or a cell of the icon rows, whose layout sizes it.
    return {"id": f"tpl_icon{k}", "name": f"Icon{k}",
            "components": [rect((0, 0), (1, 1), size=(-10, -10)),
                           image(tint, ICON_PICTURES[k % len(ICON_PICTURES)], raycast=False)]}


def menu():
    tabs = [("Levels", "yemian_dakai_int", 0, 12), ("Characters", "yemian_dakai_int", 1, 2),
            ("Talents", "yemian_dakai_int", 2, 1), ("Settings", "shezhi_dakai_int", 1, 3)]
    buttons = [button(f"tab{n}", f"Tab{name}", rect((0, 1), None, (40, -200 - 150 * n), (300, 120), (0, 1)),
                      f"text{text}", [call(op, arg)], size=38, text=name)
               for n, (name, op, arg, text) in enumerate(tabs)]
    levels = page("menupage0", "LevelsPage", {
        "id": "menupage0_content", "name": "Content", "components": [fill()],
        "children": [
            grid("slot5", "LevelList", rect((0, 1), (1, 1), (380, -200), (-420, 340), (0, 1)),
                 (240, 330), 6, (10, 0)),
            {"id": "slot6", "name": "ChosenLevel", "components": [rect(size=(0, 0))]},
            button("startlevel", "StartLevel", rect((0.5, 0), None, (180, 120), (420, 140)),
                   "text0", [call("guank_queding")], colour=[0.2, 0.65, 0.35, 1], size=52)]})
    characters = page("menupage1", "CharactersPage", {
        "id": "menupage1_content", "name": "Content", "components": [fill()],
        "children": [
            grid("slot1", "CharacterButtons", rect((0, 1), (1, 1), (380, -200), (-420, 220), (0, 1)),
                 (200, 200), 4, (24, 0)),
            grid("slot0", "Sheet", rect((0, 1), (1, 1), (380, -450), (-420, 560), (0, 1)),
                 (560, 36), 2, (40, 6))]})
    talents = page("menupage2", "TalentsPage", {
        "id": "menupage2_content", "name": "Content", "components": [fill()],
        "children": [grid("slot12", "TalentButtons", rect((0, 1), (1, 1), (380, -190), (-420, 860), (0, 1)),
                          (290, 150), 5, (14, 14))]})
    settings_page = page("menupage3", "SettingsPage", {"id": "menupage3_content", "name": "Content",
                                                        "components": [fill()]})
    content = {"id": "main0_content", "name": "Content",
               "components": [fill(), image([0.06, 0.07, 0.11, 1])],
               "children": [{"name": "Title", "components": [
                   rect((0, 1), (1, 1), (180, -40), (-400, 90), (0.5, 1)),
                   label("<color=#ffcc33>Vandrel</color> <size=60%>survivors</size>", 64)]}]
               + buttons + [levels, characters, talents, settings_page]}
    return page("main0", "MenuMain", content)


def hud():
    bar = {"id": "expbar", "name": "ExperienceBar",
           "components": [rect((0, 1), (1, 1), (0, -8), (-40, 30), (0.5, 1)),
                          image([0.12, 0.12, 0.2, 0.9], raycast=False),
                          {"type": "xuetiao_shuxing", "id": "expbar_widget",
                           "fields": {"ima": "expbar_slider"}}],
           "children": [{"name": "Fill", "components": [fill(), image([0.3, 0.7, 1, 1], raycast=False),
                                                        {"type": "Slider", "id": "expbar_slider",
                                                         "fields": {"interactable": False}}]}]}
    counters = [
        text_widget(7, rect((0, 1), None, (30, -50), (220, 60), (0, 1)), 44, GOLD),
        text_widget(10, rect((0, 1), None, (260, -50), (260, 60), (0, 1)), 40),
        text_widget(15, rect((0, 1), None, (520, -50), (260, 60), (0, 1)), 40, [1, 0.6, 0.6, 1]),
        text_widget(14, rect((0, 1), None, (780, -50), (200, 60), (0, 1)), 40, [0.6, 1, 0.6, 1]),
        text_widget(11, rect((0.5, 0.5), None, (0, 200), (900, 90)), 56, GOLD),
        grid("slot10", "SpellIcons", rect((0, 1), None, (30, -120), (600, 80), (0, 1)), (72, 72), 6, (8, 0)),
        grid("slot11", "PassiveIcons", rect((0, 1), None, (30, -200), (600, 80), (0, 1)), (72, 72), 6, (8, 0)),
        button("pause", "Pause", rect((1, 1), None, (-40, -60), (140, 140), (1, 1)), "pause_caption_text",
               [call("shezhi_dakai_int", 1)], colour=[0.3, 0.3, 0.4, 0.9], size=60, text="II"),
    ]
    return page("main1", "LevelHud", {"id": "main1_content", "name": "Content",
                                      "components": [fill()], "children": [bar] + counters})


def panel(i, name, children, dim=True):
    comps = [fill()] + ([image(DIM)] if dim else [])
    return page(f"panel{i}", name, {"id": f"panel{i}_content", "name": "Content",
                                    "components": comps, "children": children})


def panels():
    levelup = [
        # The titles stand below the level's counters, which the dimmed level still shows.
        text_widget(5, rect((0.5, 1), None, (0, -150), (900, 90)), 72, GOLD),
        text_widget(6, rect((0.5, 1), None, (0, -222), (900, 60)), 40),
        grid("slot7", "Cards", rect((0.5, 0.5), None, (0, -40), (4 * 380 + 3 * 30, 600)), (380, 600), 4, (30, 0)),
        button("reroll", "Reroll", rect((0.5, 0), None, (0, 70), (520, 110)), "text4",
               [call("shuaxin_rouge")], size=38)]
    item = [
        text_widget(26, rect((0.5, 1), None, (0, -150), (900, 90)), 64, GOLD),
        grid("slot9", "ItemCard", rect((0.5, 0.5), None, (0, -40), (380, 600)), (380, 600), 1)]
    game_over = [
        # Opaque: the arena's damage numbers must not show through the game-over texts.
        {"name": "Box", "components": [rect(size=(900, 720)), image(PANEL[:3] + [1])], "children": [
            text_widget(22, rect((0.5, 1), None, (0, -60), (800, 100)), 80, [1, 0.4, 0.4, 1]),
            text_widget(23, rect((0.5, 1), None, (0, -170), (800, 60)), 40),
            button("advert", "WatchAdvert", rect((0.5, 0.5), None, (0, 10), (700, 130)), "text24",
                   [call("kanguanggao")], colour=[0.2, 0.65, 0.35, 1], size=40),
            button("giveup", "GiveUp", rect((0.5, 0), None, (0, 220), (700, 120)), "text25",
                   [call("zhandou_dakai_int", 0), call("guank_queding")], colour=[0.5, 0.25, 0.25, 1]),
            # Text 19 is the "Main menu" label: a finished level is left for the menu.
            button("tomenu", "Menu", rect((0.5, 0), None, (0, 80), (700, 120)), "text19",
                   [call("fanhui_caidan")], colour=[0.3, 0.3, 0.45, 1])]}]
    languages = [button(f"language{n}", f"Language{n}",
                        rect((0.5, 0.5), None, (-230 + 230 * n, -60), (210, 110)), None,
                        [call("fanyi_int", n)], text=t, size=36)
                 for n, t in enumerate(["English", "中文", "English 2"])]
    settings = [
        {"name": "Box", "components": [rect(size=(900, 720)), image(PANEL)], "children": [
            text_widget(17, rect((0.5, 1), None, (0, -60), (800, 100)), 72, GOLD),
            text_widget(20, rect((0.5, 1), None, (-250, -190), (300, 60)), 40),
            {"name": "Volume", "components": [
                rect((0.5, 1), None, (120, -190), (420, 40)), image([0.35, 0.35, 0.4, 1]),
                {"type": "Slider", "id": "volume_slider",
                 "fields": {"on_value_changed": [call("shengyin_daxiao")]}}]},
            text_widget(21, rect((0.5, 0.5), None, (0, 50), (600, 60)), 40)] + languages + [
            button("resume", "Resume", rect((0.5, 0), None, (0, 70), (600, 120)), "text18",
                   [call("shezhi_dakai_int", 0)], colour=[0.2, 0.65, 0.35, 1])]}]
    return [panel(0, "Play", [], dim=False), panel(1, "LevelUp", levelup), panel(2, "Unused", []),
            panel(3, "NewItem", item), panel(4, "GameOver", game_over), panel(5, "Settings", settings)]


def screens_tree():
    coins = {"name": "Coins", "components": [rect((1, 1), None, (-200, -40), (360, 70), (1, 1)),
                                             image([0.1, 0.1, 0.15, 0.7], raycast=False)],
             "children": [text_widget(13, rect((0, 0), (0.45, 1), size=(0, 0)), 34, [0.9, 0.9, 0.9, 1]),
                          text_widget(16, rect((0.45, 0), (1, 1), size=(0, 0)), 40, GOLD)]}
    # Texts 8, 9 and 27 carry labels no page shows.
    spare = {"id": "spare_texts", "name": "SpareTexts", "active": False, "components": [fill()],
             "children": [text_widget(i, fill()) for i in (8, 9, 27)]}
    hidden = [{"id": f"slot{i}", "name": f"Slot{i}", "components": [rect(size=(0, 0))]}
              for i in (3, 4, 14, 15)]
    templates = {"id": "slot_templates", "name": "SlotTemplates", "components": [fill()],
                 "children": [line_template(), card_template(), talent_template()]}
    return {"id": "screens_canvas", "name": "ScreensCanvas",
            "components": [{"type": "Canvas", "fields": {"render_mode": 0, "sort_order": 10}},
                           {"type": "RectTransform"}],
            "children": [menu(), hud()] + panels() + [coins, spare, templates] + hidden}


def uimianban_fields():
    return {
        "animators": [f"menupage{i}_anim" for i in range(4)],
        "zhuye": ["main0_anim", "main1_anim"],
        "shezhi_donghua": ["menupage3_anim", "panel5_anim"],
        "zhandou_donghua": [f"panel{i}_anim" for i in range(6)],
        "AnimationClips": [OPEN_CLIP, CLOSE_CLIP],
        "textgui": [f"text{i}" for i in range(TEXTS)],
        "uiweizhi": [f"slot{i}" for i in range(16)],
        "playeryuzhiti_ui": [f"tpl_character{k}" for k in CHARACTER_KINDS],
        "jingyantiao": ["expbar_widget"],
        "sli_shengyin": "volume_slider",
    }


def first_scene(scene):
    screens = next(o for o in scene["objects"] if o.get("id") == "screens")
    screens.setdefault("components", []).append({"type": "uimianban", "fields": uimianban_fields()})
    screens.setdefault("children", []).append(screens_tree())
    scene["templates"] += [level_entry_template()] + [character_template(k) for k in CHARACTER_KINDS]
    scene["templates"] += [icon_template(k) for k in range(ICONS)]
    hub = next(o for o in scene["objects"] if o.get("id") == "hub")
    fields = hub["components"][0]["fields"]
    fields["guankayuzhiti"] = ["tpl_level_entry"]
    fields["sprites"] = [f"tpl_icon{k}" for k in range(ICONS)]


def level_scene(scene, level):
    controller = next(o for o in scene["objects"] if o.get("id") == "level")
    controller["components"][0]["fields"]["group"] = "controls_group"


def levelup_demo_scene():
    """The first scene with a driver on the screens: it starts level 0 after 0.3 s and gains a
    level at 11 s, after the altar countdown, with the first monsters in the arena, so that a
    screenshot shows the level-up cards over a running level."""
    import generate_survivor  # the first scene's writer (imports this module)

    scene = generate_survivor.first_scene()
    scene["comment"] = ("Survivor level-up demo: the first scene whose screens start level 0 and "
                        "gain a level. Written by survivor_screens.py.")
    screens = next(o for o in scene["objects"] if o.get("id") == "screens")
    screens["components"].append(
        {"type": "Animator",
         "fields": {"controller": {"states": [{"name": "demo", "clip": "clips/survivor_levelup_demo.json"}]}}})
    return scene


if __name__ == "__main__":
    import os
    import sys

    sys.dont_write_bytecode = True
    from scene_file import write_or_check_all

    here = os.path.dirname(os.path.abspath(__file__))
    write_or_check_all([(levelup_demo_scene(), os.path.join(here, "survivor_levelup_demo.json"))])

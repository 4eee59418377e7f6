"""Room tiles of the dungeon's tile sets, as template objects for the scene file writer.

Every tile is one template whose root carries the footprint box (a disabled 3D box collider,
4 units high, floor at y 0) and a RoomTile (role, grade, doorways). Below the root:
- the ground (layer 9, a 3D box under the floor) and the floor picture;
- the walls (layer 6, 2D and 3D boxes drawn as tinted footprints) along the four sides, with a
  gap at each doorway and a plug that fills the gap while the doorway is unused;
- for each doorway, the pieces shown only while it opens into a neighbour: a door with the
  states "kaimen" and "guanmen", a blocker (2D and 3D box and a particle system, passable while
  the room is open) and a doorway trigger that switches the path graph to this room;
- the room controller on the child "Room" at the tile's origin, with the room's trigger and its
  object list `fangmen` (doors, bounds box, blockers, spawn areas, floors, walls, marker
  anchor), the floor (three anchors and sixteen slabs that can become spike traps), the walls'
  lamp anchors and wall-trap markers, and pillars in the larger rooms;
- the exit tile holds the portal and a broken edge over a fall zone instead of a room.
Sides: 0 east (+x), 1 north (+z), 2 west (-x), 3 south (-z)."""

WALL, GROUND, DECORATION = 6, 9, 11
DOOR_WIDTH = 4
HEIGHT = 4
WALL_GREY = [1, 1, 1]
PLUG_GREY = [0.8, 0.78, 0.85]
PILLAR = [1, 0.9, 0.8]
SLAB = [0.5, 0.47, 0.44]

# Floor tints by role and grade, so a room's kind reads at a glance: the start room cool, the
# combat rooms warmer with their grade, the mutation room violet, the exit room pale.
FLOOR_TINT = {(0, 0): [0.78, 0.9, 1, 1], (1, 0): [1, 1, 1, 1], (1, 1): [1, 0.9, 0.78, 1],
              (1, 2): [1, 0.72, 0.66, 1], (2, 0): [0.88, 0.78, 1, 1], (3, 0): [0.9, 1, 0.92, 1]}

# Inward turn (degrees about y) of pieces on each side, so their +z faces into the room.
INWARD_YAW = {0: -90, 1: 180, 2: 90, 3: 0}


def r(v):
    """Rounds a number for the file (whole numbers written as integers)."""
    v = round(v, 3)
    return int(v) if v == int(v) else v


def solid_box(oid, name, layer, x, z, sx, sz, height, colour, solid=True):
    """A box standing on the floor: its 3D box, its 2D box when solid, and a wall picture on top
    (pictures are drawn over meshes, so walls are pictures like the floors)."""
    comps = [{"type": "BoxCollider", "fields": {"size": [r(sx), height, r(sz)]}}]
    if solid:
        comps.append({"type": "BoxCollider2D", "fields": {"size": [r(sx), r(sz)]}})
    look = {"id": f"{oid}_look", "name": "Look", "position": [0, height / 2, 0],
            "rotation": [90, 0, 0],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": "dungeon/wall", "color": colour + [1],
                                       "tiled": True, "size": [r(sx), r(sz)],
                                       "sorting_order": -8}}]}
    return {"id": oid, "name": name, "layer": layer, "position": [r(x), height / 2, r(z)],
            "components": comps, "children": [look]}


class Tile:
    """Builds one tile template; ids are prefixed with the tile's key."""

    def __init__(self, key, name, role, grade, w, d, doors, floor="dungeon/floor_stone"):
        self.key, self.name, self.role, self.grade = key, name, role, grade
        self.w, self.d, self.doors, self.floor = w, d, doors, floor
        self.children = []
        self.has_room = role in (0, 1, 2)

    def id(self, part):
        return f"{self.key}_{part}"

    # Geometry along a side: the side's length, and a point at distance `inset` inside it.
    def side_length(self, side):
        return self.d if side in (0, 2) else self.w

    def on_side(self, side, t, inset):
        hx, hz = self.w / 2, self.d / 2
        return {0: [hx - inset, t], 1: [t, hz - inset], 2: [-hx + inset, t],
                3: [t, -hz + inset]}[side]

    def box(self, oid, name, layer, side, t, inset, along, across, height, colour, solid=True):
        """A solid box along a side: 3D box (and 2D box when solid), drawn as a wall picture."""
        x, z = self.on_side(side, t, inset)
        sx, sz = (across, along) if side in (0, 2) else (along, across)
        return solid_box(oid, name, layer, x, z, sx, sz, height, colour, solid)

    def walls(self):
        """Wall segments of every side, and the plug of each doorway (shown while unused)."""
        out = []
        for side in range(4):
            length = self.side_length(side)
            gaps = sorted(o for s, o in self.doors if s == side)
            start = -length / 2
            for k, o in enumerate(gaps + [length / 2 + DOOR_WIDTH / 2]):
                end = o - DOOR_WIDTH / 2
                if end - start > 0.01:
                    out.append(self.box(self.id(f"wall{side}_{k}"), f"Wall{side}", WALL, side,
                                        (start + end) / 2, 0.5, end - start, 1, 3, WALL_GREY))
                start = o + DOOR_WIDTH / 2
        return out

    def doorway(self, index, side, offset):
        """The doorway's record and its objects (plug; door, blocker, trigger)."""
        plug = self.box(self.id(f"plug{index}"), f"Plug{index}", WALL, side, offset, 0.5,
                        DOOR_WIDTH, 1, 3, PLUG_GREY)
        opened = []
        if self.has_room:
            x, z = self.on_side(side, offset, 0.5)
            door = {"id": self.id(f"door{index}"), "name": f"Door{index}",
                    "position": [r(x), 0, r(z)], "rotation": [0, INWARD_YAW[side], 0],
                    "components": [{"type": "Animator", "fields": {"controller": {"states": [
                        {"name": "kaimen", "clip": "clips/door_open.json"},
                        {"name": "guanmen", "clip": "clips/door_close.json"}]}}}]}
            blocker = self.box(self.id(f"blocker{index}"), f"Blocker{index}", WALL, side, offset,
                               1.5, DOOR_WIDTH, 1, 3, [0.8, 0.3, 0.2], solid=True)
            size = blocker["components"][0]["fields"]["size"]
            del blocker["children"]
            blocker["components"] = [
                {"type": "BoxCollider", "fields": {"size": size, "is_trigger": True}},
                {"type": "BoxCollider2D",
                 "fields": {"size": [size[0], size[2]], "is_trigger": True}},
                {"type": "ParticleSystem", "fields": {
                    "main": {"duration": 1, "loop": True, "start_lifetime": 0.6,
                             "start_speed": 1.5, "start_size": 0.35, "max_particles": 60,
                             "play_on_awake": False},
                    "emission": {"rate_over_time": 30}}}]
            tx, tz = self.on_side(side, offset, 2.5)
            size = [2, 3, DOOR_WIDTH] if side in (0, 2) else [DOOR_WIDTH, 3, 2]
            trigger = {"id": self.id(f"doorway{index}"), "name": f"Doorway{index}",
                       "position": [r(tx), 1.5, r(tz)],
                       "components": [
                           {"type": "BoxCollider", "fields": {"size": size, "is_trigger": True}},
                           {"type": "kaimen_shuxing", "fields": {"shengcheng": self.id("room")}}]}
            opened = [door, blocker, trigger]
        record = {"side": side, "offset": offset, "width": DOOR_WIDTH,
                  "open": [o["id"] for o in opened], "closed": [plug["id"]]}
        return record, [plug] + opened

    def floor_look(self):
        tint = FLOOR_TINT[(self.role, self.grade if self.role == 1 else 0)]
        return {"id": self.id("floorlook"), "name": "FloorLook", "position": [0, 0.01, 0],
                "rotation": [90, 0, 0],
                "components": [{"type": "SpriteRenderer",
                                "fields": {"sprite": self.floor, "tiled": True, "color": tint,
                                           "size": [self.w, self.d], "sorting_order": -20}}]}

    def ground(self):
        return {"id": self.id("ground"), "name": "Ground", "layer": GROUND,
                "position": [0, -0.1, 0], "scale": [self.w, 0.2, self.d],
                "components": [{"type": "BoxCollider"}]}

    def room_floor(self):
        """The floor: anchors 0 to 2, then a 4 x 4 grid of slabs (trap candidates)."""
        anchors = [("MiddleAnchor", 0), ("SideAnchorA", -self.w / 4), ("SideAnchorB", self.w / 4)]
        kids = [{"id": self.id(f"anchor{k}"), "name": n, "position": [r(x), 0.02, 0]}
                for k, (n, x) in enumerate(anchors)]
        for i in range(4):
            for j in range(4):
                x = (i - 1.5) * (self.w - 8) / 4
                z = (j - 1.5) * (self.d - 8) / 4
                kids.append({"id": self.id(f"slab{i}{j}"), "name": "Slab",
                             "position": [r(x), 0.03, r(z)], "scale": [2, 0.05, 2],
                             "components": [{"type": "MeshRenderer", "enabled": False},
                                            {"type": "BoxCollider", "enabled": False},
                                            {"type": "MeshTint", "fields": {"color": SLAB}}],
                             "children": [{"id": self.id(f"slabdecor{i}{j}"), "name": "Dust"}]})
        return {"id": self.id("floorsobj"), "name": "Floors", "children": [
            {"id": self.id("floor"), "name": "Floor",
             "components": [{"type": "dimian_shuxing",
                             "fields": {"dimian_zhong": [k["id"] for k in kids[:3]]}}],
             "children": kids}]}

    def room_walls(self):
        """One wall piece a side with two lamp anchors and three wall-trap markers."""
        sides = []
        for side in range(4):
            length = self.side_length(side)
            gaps = [o for s, o in self.doors if s == side]
            kids = []
            for k, t in enumerate([-length / 4, length / 4]):
                x, z = self.on_side(side, t, 1.2)
                kids.append({"id": self.id(f"lamp{side}{k}"), "name": "LampAnchor",
                             "position": [r(x), 0, r(z)], "rotation": [0, INWARD_YAW[side], 0]})
            for k, t in enumerate([-length / 3, 0, length / 3]):
                if any(abs(t - o) < DOOR_WIDTH for o in gaps):
                    continue
                x, z = self.on_side(side, t, 1.5)
                kids.append({"id": self.id(f"mark{side}{k}"), "name": "TrapMarker",
                             "position": [r(x), 0.04, r(z)],
                             "components": [{"type": "xianjing_jianqiang_weizhi"}]})
            sides.append({"id": self.id(f"wallside{side}"), "name": f"WallSide{side}",
                          "components": [{"type": "weiqiang_shuxing", "fields": {
                              "diandeng": [k["id"] for k in kids if k["name"] == "LampAnchor"]}}],
                          "children": kids})
        return {"id": self.id("wallsobj"), "name": "Walls", "children": sides}

    def spawn_areas(self, boxes):
        return {"id": self.id("spawns"), "name": "SpawnAreas", "children": [
            {"id": self.id(f"spawn{k}"), "name": "SpawnArea", "position": [r(x), 1, r(z)],
             "components": [{"type": "BoxCollider", "enabled": False,
                             "fields": {"size": [r(sx), 2, r(sz)]}}]}
            for k, (x, z, sx, sz) in enumerate(boxes)]}

    def pillars(self, spots):
        return [solid_box(self.id(f"pillar{k}"), "Pillar", DECORATION, x, z, 2, 2, 3, PILLAR)
                for k, (x, z) in enumerate(spots)]

    def room(self, doors_by_side, blockers_by_side, extras):
        """The room controller with its trigger and object list."""
        w, d = self.w, self.d
        bounds = {"id": self.id("bounds"), "name": "Bounds",
                  "components": [{"type": "BoxCollider", "enabled": False,
                                  "fields": {"size": [w - 2, HEIGHT, d - 2],
                                             "center": [0, HEIGHT / 2, 0]}}]}
        marker = {"id": self.id("marker"), "name": "MarkerAnchor", "position": [0, 0.1, 0]}
        fangmen = ([doors_by_side.get(s) for s in range(4)] + [bounds["id"]] +
                   [blockers_by_side.get(s) for s in range(4)] +
                   [self.id("spawns"), self.id("floorsobj"), self.id("wallsobj"), marker["id"]])
        room = {"id": self.id("roomobj"), "name": "Room",
                "components": [
                    {"type": "shengcheng_guai", "id": self.id("room"),
                     "fields": {"fangmen": fangmen, "fangjian_leixing": self.role,
                                "fangjian_tubian_leixing": self.grade}},
                    {"type": "BoxCollider", "fields": {"size": [w - 5, 3, d - 5],
                                                       "center": [0, 1.5, 0],
                                                       "is_trigger": True}}],
                "children": [bounds, marker] + extras}
        return room

    def build(self, pillars=(), spawn_boxes=None, extras=()):
        records, door_objects = [], []
        doors_by_side, blockers_by_side = {}, {}
        for k, (side, offset) in enumerate(self.doors):
            record, objects = self.doorway(k, side, offset)
            records.append(record)
            door_objects += objects
            if self.has_room:
                doors_by_side.setdefault(side, self.id(f"door{k}"))
                blockers_by_side.setdefault(side, self.id(f"blocker{k}"))
        children = [self.ground(), self.floor_look()] + self.walls() + door_objects
        children += self.pillars(pillars)
        if self.has_room:
            boxes = spawn_boxes or [(0, 0, self.w - 6, self.d - 6)]
            children += [self.room(doors_by_side, blockers_by_side,
                                   [self.spawn_areas(boxes), self.room_floor(), self.room_walls()])]
        children += list(extras)
        return {"id": self.key, "name": self.name,
                "components": [
                    {"type": "BoxCollider", "enabled": False,
                     "fields": {"size": [self.w, HEIGHT, self.d], "center": [0, HEIGHT / 2, 0]}},
                    {"type": "RoomTile", "fields": {"role": self.role, "grade": self.grade,
                                                    "doorways": records}}],
                "children": children}


def all_sides(offset=0):
    return [(s, offset) for s in range(4)]


def exit_extras(tile):
    """The portal in the middle and, along the north side, a broken edge over a fall zone."""
    k = tile.key
    portal = {"id": f"{k}_portal", "name": "Portal", "position": [0, 1.5, -2],
              "components": [{"type": "BoxCollider", "fields": {"size": [3, 3, 3],
                                                                "is_trigger": True}},
                             {"type": "chuansongmen_shuxing"}],
              "children": [{"id": f"{k}_portallook", "name": "PortalLook",
                            "position": [0, -1.45, 0], "rotation": [90, 0, 0],
                            "components": [{"type": "SpriteRenderer",
                                            "fields": {"sprite": "dungeon/portal",
                                                       "sorting_order": -5}}]}]}
    edge_z = tile.d / 2 - 3
    spots = [{"id": f"{k}_pebble{i}", "name": "Pebble", "position": [r(-6 + 2 * i), 0.05, 0]}
             for i in range(7)]
    ledge = {"id": f"{k}_ledge", "name": "Ledge", "position": [0, 0, r(edge_z)],
             "components": [{"type": "dimian_bianyuan", "fields": {"gameObjects": [f"{k}_edgeanchor"]}}],
             "children": [
                 # The edge piece lands at the anchor plus (-30, 0, 4): here, on the ledge.
                 {"id": f"{k}_edgeanchor", "name": "EdgeAnchor", "position": [30, 0.02, -4]},
                 {"id": f"{k}_fall", "name": "FallZone", "position": [0, 1, 1],
                  "components": [{"type": "BoxCollider",
                                  "fields": {"size": [tile.w - 2, 2, 2], "is_trigger": True}},
                                 {"type": "diaoguai"}]}] + spots}
    return [portal, ledge]


def tile_set(deep):
    """The tiles of one set; the deep set adds longer halls, galleries and mossy floors."""
    floor = "dungeon/floor_moss" if deep else "dungeon/floor_stone"
    tiles = []

    def add(tile, **kw):
        tiles.append(tile.build(**kw))

    add(Tile("start", "Start", 0, 0, 20, 20, all_sides(), floor))
    add(Tile("hall", "Hall", 1, 0, 30, 20, [(0, 0), (2, 0), (1, -6), (3, 6)], floor))
    add(Tile("den", "Den", 1, 0, 24, 24, all_sides(), floor), pillars=[(-6, -6), (6, 6)])
    add(Tile("arena", "Arena", 1, 1, 32, 32, all_sides(), floor),
        pillars=[(-8, -8), (8, -8), (-8, 8), (8, 8)])
    add(Tile("lair", "Lair", 1, 2, 40, 40, all_sides(), floor),
        pillars=[(-10, -10), (10, 10), (-10, 10), (10, -10)])
    add(Tile("shrine", "Shrine", 2, 1, 24, 24, all_sides(), floor))
    gate = Tile("gate", "Gate", 3, 0, 20, 20, [(0, 0), (2, 0), (3, 0)], floor)
    add(gate, extras=exit_extras(gate))
    if deep:
        add(Tile("gallery", "Gallery", 1, 1, 40, 20, [(0, 0), (2, 0), (1, -10), (3, 10)], floor),
            spawn_boxes=[(-10, 0, 16, 14), (10, 0, 16, 14)], pillars=[(0, 0)])
        add(Tile("crossing", "Crossing", 1, 0, 28, 28, all_sides(), floor),
            pillars=[(-7, -7), (7, -7), (-7, 7), (7, 7)])
        add(Tile("vault", "Vault", 1, 2, 44, 32, all_sides(), floor),
            pillars=[(-12, -6), (12, -6), (-12, 6), (12, 6), (0, 0)])
    return tiles

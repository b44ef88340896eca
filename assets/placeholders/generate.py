#!/usr/bin/env python3
"""Draws the placeholder pictures of the content that has no picture of its own: each face
object of a mask and each monster gets a plain shape in a colour of its own, and each world its
map islands (open, locked, and the glow of its unlock). The desktop
runner's snapshot draws them. Run from anywhere; the PNG files are written beside this script.
Only the standard library is used."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4  # per side of a pixel, for smooth edges


def png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def draw(path, width, height, inside, colour):
    """`inside(x, y)` on coordinates 0..1 from the top-left; the colour where it holds."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / width
                    y = (py + (sy + 0.5) / SAMPLES) / height
                    hits += 1 if inside(x, y) else 0
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            row += list(colour) + [alpha] if alpha else [0, 0, 0, 0]
        rows.append(row)
    png(path, width, height, rows)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def polygon(points):
    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(hole(x, y) for hole in holes)


def rounded_square(margin, radius):
    def inside(x, y):
        dx = max(abs(x - 0.5) - (0.5 - margin - radius), 0)
        dy = max(abs(y - 0.5) - (0.5 - margin - radius), 0)
        return abs(x - 0.5) <= 0.5 - margin and abs(y - 0.5) <= 0.5 - margin and dx * dx + dy * dy <= radius * radius
    return inside


# Face objects, by the object's name: size and shape.
FACE_OBJECTS = {
    "Hat": (128, 64, polygon([(0.02, 0.98), (0.98, 0.98), (0.72, 0.05), (0.28, 0.05)])),
    "Crown": (128, 64, polygon([(0.05, 0.98), (0.95, 0.98), (0.95, 0.1), (0.77, 0.5), (0.5, 0.02),
                                (0.23, 0.5), (0.05, 0.1)])),
    "Glasses": (128, 40, union(minus(ellipse(0.25, 0.5, 0.22, 0.45), ellipse(0.25, 0.5, 0.13, 0.28)),
                               minus(ellipse(0.75, 0.5, 0.22, 0.45), ellipse(0.75, 0.5, 0.13, 0.28)),
                               polygon([(0.45, 0.4), (0.55, 0.4), (0.55, 0.6), (0.45, 0.6)]))),
    "Ears": (192, 64, union(ellipse(0.1, 0.5, 0.09, 0.45), ellipse(0.9, 0.5, 0.09, 0.45))),
    "Nose": (48, 48, ellipse(0.5, 0.5, 0.45, 0.45)),
    "Face": (128, 104, minus(ellipse(0.5, 0.5, 0.48, 0.48), ellipse(0.3, 0.3, 0.11, 0.09),
                             ellipse(0.7, 0.3, 0.11, 0.09), ellipse(0.5, 0.72, 0.2, 0.08))),
}

# Each mask's face objects and its colour.
MASKS = {
    "jungle_explorer": ({"Hat": (190, 160, 100), "Glasses": (90, 60, 30)}),
    "jungle_leaf_crown": ({"Crown": (60, 160, 60)}),
    "jungle_monkey": ({"Ears": (140, 90, 50), "Nose": (80, 50, 30)}),
    "jungle_parrot": ({"Hat": (220, 40, 40)}),
    "jungle_tiger": ({"Face": (240, 140, 30)}),
    "ocean_diver": ({"Hat": (250, 210, 40)}),
    "ocean_mermaid": ({"Hat": (30, 170, 160), "Glasses": (240, 120, 180)}),
    "ocean_octopus": ({"Ears": (150, 70, 170), "Nose": (100, 40, 120)}),
    "ocean_pirate": ({"Crown": (30, 30, 30)}),
    "ocean_shark": ({"Face": (130, 140, 150)}),
    "shop_cat": ({"Hat": (250, 150, 190)}),
    "shop_pumpkin": ({"Hat": (250, 120, 20)}),
    "shop_snowman": ({"Hat": (235, 240, 250)}),
    "shop_unicorn": ({"Hat": (200, 160, 240)}),
    "space_alien": ({"Ears": (150, 230, 60), "Nose": (90, 170, 30)}),
    "space_astronaut": ({"Hat": (200, 205, 215)}),
    "space_comet": ({"Hat": (40, 90, 220), "Glasses": (60, 210, 240)}),
    "space_robot": ({"Face": (110, 120, 140)}),
    "space_rocket": ({"Crown": (210, 30, 50)}),
}

# Monsters by sprite name: the world's three and its boss, each a shape of its kind.
MONSTER_SHAPES = [
    (96, 96, ellipse(0.5, 0.55, 0.45, 0.4)),
    (96, 96, polygon([(0.5, 0.03), (0.97, 0.5), (0.5, 0.97), (0.03, 0.5)])),
    (96, 96, polygon([(0.5, 0.04), (0.97, 0.96), (0.03, 0.96)])),
    (128, 128, rounded_square(0.04, 0.18)),
]
MONSTERS = {
    "Jungle": (["Vine", "Beetle", "Frog", "Gorilla"],
               [(40, 140, 50), (20, 90, 90), (170, 210, 40), (70, 70, 70)]),
    "Ocean": (["Crab", "Jelly", "Puffer", "Octopus"],
              [(220, 70, 50), (240, 150, 220), (240, 200, 60), (120, 50, 150)]),
    "Space": (["Blob", "Drone", "Comet", "Overlord"],
              [(60, 200, 170), (150, 150, 160), (70, 120, 240), (90, 30, 110)]),
}

# Islands by world: the open island's colour; the locked one is grey with a padlock.
ISLAND_SIZE = (250, 200)
ISLANDS = {
    "Jungle": (70, 170, 60),
    "Ocean": (40, 150, 200),
    "Space": (120, 90, 200),
}
ISLAND = union(ellipse(0.5, 0.62, 0.46, 0.3), ellipse(0.42, 0.42, 0.22, 0.24), ellipse(0.62, 0.45, 0.2, 0.2))
PADLOCK = union(polygon([(0.4, 0.45), (0.6, 0.45), (0.6, 0.7), (0.4, 0.7)]),
                minus(ellipse(0.5, 0.45, 0.08, 0.12), ellipse(0.5, 0.45, 0.045, 0.08)))
GLOW = minus(ellipse(0.5, 0.55, 0.49, 0.42), ellipse(0.5, 0.55, 0.42, 0.35))


def main():
    for mask, objects in MASKS.items():
        for name, colour in objects.items():
            width, height, shape = FACE_OBJECTS[name]
            draw(os.path.join(HERE, "masks", mask, name + ".png"), width, height, shape, colour)
    for world, (names, colours) in MONSTERS.items():
        for (width, height, shape), name, colour in zip(MONSTER_SHAPES, names, colours):
            draw(os.path.join(HERE, "monsters", world + "_" + name + ".png"), width, height, shape, colour)
    width, height = ISLAND_SIZE
    for world, colour in ISLANDS.items():
        draw(os.path.join(HERE, "islands", world + "_island.png"), width, height, ISLAND, colour)
        draw(os.path.join(HERE, "islands", world + "_island_lock.png"), width, height,
             minus(ISLAND, PADLOCK), (150, 150, 150))
        draw(os.path.join(HERE, "islands", world + "_unlock.png"), width, height, GLOW, (255, 230, 120))


if __name__ == "__main__":
    main()
